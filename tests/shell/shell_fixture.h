#pragma once
// Starts and stops the whole tool inside a test, offscreen, on the manual clock, and makes the
// project files the tests open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/test_driver.h"
#include "shell/app_state.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The tool as start-up leaves it, with the given operations connected.
    void start(std::string_view command_line = "", const ToolOperations& operations = {});
    void stop();

    AppState* app() const { return g_app; }
    WindowHandle main_window() const;
    Pane* main_pane() const { return g_app->panes[PANE_MAIN].get(); }

    // A folder of this test's own, removed afterwards.
    const std::filesystem::path& folder();
    // Saves a project whose title is `title` (and, when asked, with a thumbnail) at the path.
    static void write_project(const std::filesystem::path& path, const char* title, bool with_thumbnail = false);
    // XDG_CONFIG_HOME during the test: made when the tool first stores a setting, removed afterwards.
    const std::filesystem::path& config_folder() const { return config_folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path config_folder_;
    WindowHandle main_ = nullptr;
    WindowHandle splash_ = nullptr;
};

// The document's title text.
std::string document_title(const Document* doc);
// Client-area centre of tab t of the main window.
constexpr int tab_x() { return 60; }
constexpr int tab_y(int tab) { return 69 + 34 * tab + 17; }
