/*
 * Runs the whole tool inside a gtest case, with settings and project files kept in temporary
 * folders named after the running test. SetUp points the settings at their folder and starts the
 * test platform, the test calls start, and TearDown stops the tool before deleting the folders.
 * The app state lives in the global g_app. The two window handles are copied at start so that stop
 * can still destroy windows once that state is gone.
 */
#include "tests/shell/shell_fixture.h"

#include <cstdlib>

#include "model/document.h"
#include "model/media.h"
#include "model/project_file.h"
#include "shell/splash.h"
#include "shell/startup.h"
#include "tests/shell/recording_operations.h"

void ShellTest::SetUp() {
    // The dialogs remember their folders in the user's settings: never in the real home's.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    config_folder_ = std::filesystem::temp_directory_path() /
                     (std::string("varnelio config ") + info->test_suite_name() + "." + info->name());
    // Clears what an interrupted run of the same test left, so no old setting leaks in.
    std::filesystem::remove_all(config_folder_);
    setenv("XDG_CONFIG_HOME", config_folder_.c_str(), 1);
    test_start();
}

void ShellTest::TearDown() {
    // Tests may have called stop themselves, so it has to work a second time with the handles
    // already null.
    stop();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
    std::filesystem::remove_all(config_folder_);
}

void ShellTest::start(std::string_view command_line, const ToolOperations& operations) {
    ASSERT_EQ(create_app_state(&g_app), 0);
    // Connected before start_tool, so anything start-up calls already goes to the test's
    // operations.
    g_app->ops = operations;
    ASSERT_TRUE(start_tool(g_app, command_line));
    main_ = main_window();
    splash_ = g_app->panes[PANE_SPLASH] ? g_app->panes[PANE_SPLASH]->window : nullptr;
    test_pump();
    // What the first paint reached is not part of any test's story.
    recorded().calls.clear();
}

void ShellTest::stop() {
    shut_down_tool(&g_app);
    // The tool leaves the splash class registered for its last window; the next test starts anew.
    unregister_window_class(SPLASH_WINDOW_CLASS);
    for (WindowHandle w : {main_, splash_})
        if (is_window(w)) destroy_window(w);
    // Without this a second stop would look at handles of windows already destroyed.
    main_ = splash_ = nullptr;
    test_pump();
}

WindowHandle ShellTest::main_window() const {
    // Once the main pane has been released, the handle remembered by start is the answer.
    return g_app && g_app->panes[PANE_MAIN] ? g_app->panes[PANE_MAIN]->window : main_;
}

const std::filesystem::path& ShellTest::folder() {
    // Made on first use; an empty folder_ also tells TearDown there is nothing to delete.
    if (folder_.empty()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("varnelio shell ") + info->test_suite_name() + "." + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    return folder_;
}

void ShellTest::write_project(const std::filesystem::path& path, const char* title, bool with_thumbnail) {
    std::unique_ptr<Document> doc = document_new();
    ASSERT_EQ(info_set_texts(doc.get(), title, nullptr, nullptr, nullptr), 0);
    if (with_thumbnail) {
        const uint8_t bytes[] = {'G', 'I', 'F', '8', '9', 'a'};
        ASSERT_EQ(thumbnail_set_data(doc.get(), bytes, sizeof bytes, THUMB_GIF), 0);
    }
    ASSERT_EQ(project_save(doc.get(), path.c_str()), 0);
}

std::string document_title(const Document* doc) {
    // A null document gives an empty string, so a failed load compares unequal instead of
    // crashing.
    return doc && doc->info ? info_text(*doc->info, TEXT_TITLE) : std::string();
}
