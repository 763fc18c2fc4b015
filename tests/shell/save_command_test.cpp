// Save, Save As and the clean mark: whether the project differs from its file after each step.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "model/document.h"
#include "model/project_file.h"
#include "platform/common_dialogs.h"
#include "platform/window.h"
#include "shell/history_steps.h"
#include "shell/unsaved_work.h"
#include "tests/shell/shell_fixture.h"

namespace {

using SaveCommandTest = ShellTest;
namespace fs = std::filesystem;

// The point clicked for Publish, in the main window's coordinates; if the toolbar's layout
// changes, it has to follow.
constexpr int PUBLISH_X = 517, TOOLBAR_Y = 27;

// Changes the title and records the step, which is what gives undo and redo something to move
// between. A failed ASSERT leaves this helper but not the test that called it.
void retitle(AppState* app, const char* title) {
    ASSERT_EQ(info_set_texts(app->document.get(), title, nullptr, nullptr, nullptr), 0);
    history_record(app, "File Options");
}

// Sends Ctrl+S, or Ctrl+Shift+S for Save As, then pumps the window's events so that the command
// has run before the caller checks its result.
void save_key(WindowHandle window, bool as = false) {
    test_key(window, 'S', MOUSE_CONTROL | (as ? MOUSE_SHIFT : 0u));
    test_pump();
}

// Loads the file anew, so the title is the one on disk and not the one in the open document.
std::string title_in(const fs::path& path) {
    std::unique_ptr<Document> doc = project_load(path.c_str());
    return document_title(doc.get());
}

// One story, step by step: each step and whether the project then differs from its file.
TEST_F(SaveCommandTest, TheCleanMarkFollowsEveryStep) {
    const fs::path opened = folder() / "opened.zpk", published = folder() / "published.zpk";
    write_project(opened, "Opened", true);
    start(opened.string());
    ASSERT_EQ(app()->saved.path, opened.string());
    // The steps build on each other and cannot be reordered. After Ctrl+S the file holds
    // "Changed", so undoing to "Opened" now differs although that state was the clean one at the
    // start, and redo makes the two equal again.
    struct Step {
        const char* what;
        std::function<void()> run;
        bool differs;
    } steps[] = {
        {"as opened", [] {}, false},
        {"a change", [&] { retitle(app(), "Changed"); }, true},
        {"undo to the opened state", [&] { undo_step(app()); }, false},
        {"redo", [&] { redo_step(app()); }, true},
        {"Ctrl+S", [&] { save_key(main_window()); }, false},
        {"undo past the saved state", [&] { undo_step(app()); }, true},
        {"redo back to it", [&] { redo_step(app()); }, false},
        {"another change", [&] { retitle(app(), "Again"); }, true},
        {"publish",
         [&] {
             // The answers are queued when the step runs, not when the table is built, so they are
             // there for the dialogs of Publish alone.
             test_answer_save_file(published.string());
             test_answer_save_file((folder() / "published.htm").string());
             test_click(main_window(), PUBLISH_X, TOOLBAR_Y);
             test_pump();
         },
         false},
        {"undo after publishing", [&] { undo_step(app()); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        EXPECT_EQ(project_differs(app()), step.differs);
    }
    EXPECT_EQ(title_in(opened), "Changed") << "Ctrl+S wrote the file the project came from";
    EXPECT_EQ(title_in(published), "Again");
    EXPECT_EQ(app()->saved.path, published.string()) << "publishing made its project file the current one";
}

TEST_F(SaveCommandTest, SaveWithoutAFileIsSaveAsAndSaveAsAlwaysAsks) {
    start();
    retitle(app(), "Fresh");
    const fs::path first = folder() / "first.zpk", second = folder() / "second.zpk";
    test_answer_save_file(first.string());
    save_key(main_window());
    ASSERT_EQ(test_prompts().size(), 1u);
    // The reference points into the list of prompts and is used just until the next dialog may add
    // to that list.
    const TestPrompt& dialog = test_prompts()[0];
    EXPECT_EQ(dialog.kind, TestPrompt::SaveFile);
    EXPECT_EQ(dialog.file.title, "Save Varnelio File") << "the dialog of Publish's first step";
    EXPECT_EQ(dialog.file.default_extension, "zpk");
    EXPECT_TRUE(dialog.file.confirm_overwrite);
    EXPECT_EQ(title_in(first), "Fresh");

    retitle(app(), "Second");
    save_key(main_window());
    // The count is still 1 from the first save, so the second wrote to first.zpk without a dialog.
    EXPECT_EQ(test_prompts().size(), 1u) << "Save with a file asks nothing";
    EXPECT_EQ(title_in(first), "Second");

    test_answer_save_file(second.string());
    save_key(main_window(), true);
    ASSERT_EQ(test_prompts().size(), 2u);
    EXPECT_EQ(test_prompts()[1].file.initial_folder, folder().string() + "/") << "opens at the current file";
    EXPECT_EQ(test_prompts()[1].file.initial_name, "first.zpk");
    EXPECT_EQ(app()->saved.path, second.string());
    EXPECT_TRUE(fs::exists(second));

    // No answer is queued for this dialog, so it counts as cancelled and the current file must
    // stay second.zpk.
    save_key(main_window(), true);   // cancelled
    EXPECT_EQ(app()->saved.path, second.string());
}

// A save that fails leaves the project, the current file and any file on disk as they were.
TEST_F(SaveCommandTest, AFailedSaveIsToldAndChangesNothing) {
    const fs::path opened = folder() / "opened.zpk";
    write_project(opened, "Opened");
    start(opened.string());
    retitle(app(), "Changed");
    // A folder where the file would go, and a file in a folder that does not exist.
    fs::create_directory(folder() / "taken.zpk");
    // Both rounds start from the same state, because a failed save changes neither the document
    // nor the current path.
    for (const fs::path& target : {folder() / "taken.zpk", folder() / "missing" / "p.zpk"}) {
        SCOPED_TRACE(target.string());
        test_clear_prompts();
        test_answer_save_file(target.string());
        save_key(main_window(), true);
        ASSERT_EQ(test_prompts().size(), 2u);
        EXPECT_EQ(test_prompts()[1].kind, TestPrompt::MessageBox);
        EXPECT_EQ(test_prompts()[1].text.rfind("The project file could not be written:\n" + target.string(), 0), 0u);
        EXPECT_EQ(app()->saved.path, opened.string());
        // The clean mark must not move when the write fails; otherwise the user could close the
        // project without being asked and lose the change.
        EXPECT_TRUE(project_differs(app()));
        EXPECT_EQ(document_title(app()->document.get()), "Changed");
    }
    // The file the project came from still has its old title: the failed Save As did not fall back
    // to writing there.
    EXPECT_EQ(title_in(opened), "Opened");
}

// Saving the part that could be read over the whole damaged file would lose the rest for good.
TEST_F(SaveCommandTest, ADamagedProjectOpenedInPartIsNeverSavedOverItsFileWithoutAsking) {
    const fs::path damaged = folder() / "damaged.zpk";
    write_project(damaged, "Damaged", true);
    // Cutting the last two bytes damages the end of the file, while the title stored ahead of it
    // can still be read.
    fs::resize_file(damaged, fs::file_size(damaged) - 2);
    // Taken after the cut, since resizing the file changes its time as well.
    const auto before = fs::last_write_time(damaged);
    start(damaged.string());
    ASSERT_EQ(document_title(app()->document.get()), "Damaged") << "the records before the damage were read";
    // With no current path, Ctrl+S takes the same way as for a project that was never saved and
    // has to ask for a name.
    EXPECT_TRUE(app()->saved.path.empty());
    // Drops whatever opening the damaged file has shown, so the prompt checked below can come from
    // Ctrl+S alone.
    test_clear_prompts();
    save_key(main_window());
    ASSERT_FALSE(test_prompts().empty());
    EXPECT_EQ(test_prompts().back().kind, TestPrompt::SaveFile) << "Save asks for a name";
    EXPECT_EQ(fs::last_write_time(damaged), before);
}

}   // namespace
