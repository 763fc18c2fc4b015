// The folders of the project dialogs are remembered in the user's settings and come back on the
// next run; the settings live under XDG_CONFIG_HOME (the fixture's own folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/common_dialogs.h"
#include "platform/settings.h"
#include "shell/preferences.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/main_window_buttons.h"

namespace {

using PreferencesTest = ShellTest;
namespace fs = std::filesystem;

// Reads the whole file byte for byte, so a test can compare its exact contents. A file that cannot
// be opened gives an empty string, because the iterator of a failed stream equals the end iterator
// at once.
std::string settings_text(const fs::path& config) {
    std::ifstream in(config / "varnelio" / "settings", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(PreferencesTest, OpenRemembersTheProjectFolderForTheNextDialogAndTheNextRun) {
    start();
    const fs::path project = folder() / "spring show" / "a.zpk";
    fs::create_directories(project.parent_path());
    write_project(project, "Spring");
    test_answer_open_file({project.string()});
    test_click(main_window(), OPEN_X, TOOLBAR_Y);
    // An empty list stands for a cancelled dialog. This second Open loads nothing; it is there to
    // show which folder the dialog starts in after the first one.
    test_answer_open_file({});
    test_click(main_window(), OPEN_X, TOOLBAR_Y);

    // parent_path() drops the closing slash, while the remembered folder keeps it, so it is put
    // back before comparing.
    const std::string remembered = project.parent_path().string() + "/";
    const auto& prompts = test_prompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].file.initial_folder, "") << "nothing remembered yet: the current folder";
    EXPECT_EQ(prompts[1].file.initial_folder, remembered);
    EXPECT_EQ(settings_text(config_folder()), "last_project_folder=" + remembered + "\n");

    // The next run starts where this one left off.
    stop();
    // start() does not read the settings itself: the folder is empty until load_preferences is
    // called, which proves that the value comes from the file and not from memory left by the
    // first run.
    start();
    EXPECT_EQ(app()->last_project_folder, "");
    load_preferences(app());
    EXPECT_EQ(app()->last_project_folder, remembered);
}

TEST_F(PreferencesTest, PublishingRemembersWhereTheProjectWasSaved) {
    start();
    const fs::path project = folder() / "site" / "demo.zpk";
    fs::create_directories(project.parent_path());
    test_answer_save_file(project.string());
    test_answer_save_file("");   // the page dialog cancelled: the project is saved all the same
    test_click(main_window(), PUBLISH_X, TOOLBAR_Y);
    ASSERT_TRUE(fs::exists(project));
    EXPECT_EQ(app()->last_project_folder, project.parent_path().string() + "/");
    EXPECT_EQ(settings_get(settings_load(), PROJECT_FOLDER_KEY), project.parent_path().string() + "/");
}

TEST_F(PreferencesTest, StartUpReadsBothFoldersAndToleratesAMissingOrForeignFile) {
    start();
    load_preferences(app());
    EXPECT_EQ(app()->last_image_folder, "") << "no settings file yet";

    // The folder is made by hand, as an ofstream does not create missing directories. The section
    // header and the line without an equals sign must be passed over without losing the two keys
    // around them.
    fs::create_directories(config_folder() / "varnelio");
    std::ofstream(config_folder() / "varnelio" / "settings")
        << "[General]\nlast_image_folder=/pictures/\nlast_project_folder=/projects/\ngarbage\n";
    load_preferences(app());
    EXPECT_EQ(app()->last_image_folder, "/pictures/");
    EXPECT_EQ(app()->last_project_folder, "/projects/");
}

TEST_F(PreferencesTest, NothingIsStoredWithoutAConfigurationFolder) {
    // No XDG_CONFIG_HOME and no HOME: the folder is still used for this run.
    unsetenv("XDG_CONFIG_HOME");
    // The value is copied into a string before unsetenv, since the pointer getenv returned need
    // not stay valid once the variable is removed. A HOME that was unset from the start stays
    // unset.
    const char* home = std::getenv("HOME");
    const std::string saved_home = home ? home : "";
    unsetenv("HOME");
    start();
    write_project(folder() / "a.zpk", "A");
    test_answer_open_file({(folder() / "a.zpk").string()});
    test_click(main_window(), OPEN_X, TOOLBAR_Y);
    if (home) setenv("HOME", saved_home.c_str(), 1);
    EXPECT_EQ(app()->last_project_folder, folder().string() + "/");
    EXPECT_FALSE(fs::exists(config_folder()));
}

}   // namespace
