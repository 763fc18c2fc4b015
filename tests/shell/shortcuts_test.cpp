// The main window's keys and its menu: each reaches its command; Help and Preview open local pages.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/document.h"
#include "model/media.h"
#include "platform/common_dialogs.h"
#include "platform/tooltips.h"
#include "platform/window.h"
#include "shell/shortcuts.h"
#include "shell/unsaved_work.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/fixture_files.h"

namespace {

using ShortcutsTest = ShellTest;
namespace fs = std::filesystem;

// What a key or menu choice shows first: the file dialog or message each command starts with on
// a project with changes and no file.
struct Expected {
    // The key as test_key takes it; the menu pass ignores both fields and uses the command as the
    // id of the chosen item.
    unsigned key, modifiers;
    ToolCommand command;
    TestPrompt::Kind first_prompt;
    std::string first_text;
};

// Save and Save As expect the same dialog because the project has no file yet, so Save must ask
// for a path too.
const Expected EXPECTED[] = {
    {'N', MOUSE_CONTROL, TOOL_NEW, TestPrompt::MessageBox, "Are you sure you want to lose any current changes?"},
    {'O', MOUSE_CONTROL, TOOL_OPEN, TestPrompt::MessageBox, "Are you sure you want to lose any current changes?"},
    {'S', MOUSE_CONTROL, TOOL_SAVE, TestPrompt::SaveFile, "Save Varnelio File"},
    {'S', MOUSE_CONTROL | MOUSE_SHIFT, TOOL_SAVE_AS, TestPrompt::SaveFile, "Save Varnelio File"},
    {'Q', MOUSE_CONTROL, TOOL_QUIT, TestPrompt::MessageBox,
     "Are you sure you want to quit (and lose any current changes?)"},
};

// Setting a thumbnail makes the project differ from its saved state, which is what brings up the
// questions of New, Open and Quit.
void give_work(AppState* app) {
    const uint8_t bytes[] = {'G', 'I', 'F', '8', '9', 'a'};
    ASSERT_EQ(thumbnail_set_data(app->document.get(), bytes, sizeof bytes, THUMB_GIF), 0);
}

TEST_F(ShortcutsTest, EachKeyAndMenuItemReachesItsCommand) {
    // One running tool serves all ten passes, five rows by key and by menu. That works because no
    // prompt is given an answer: each is cancelled and leaves the project and its changes in place
    // for the next pass.
    start();
    give_work(app());
    for (const Expected& e : EXPECTED)
        for (const bool by_menu : {false, true}) {
            SCOPED_TRACE(std::string(by_menu ? "menu " : "key ") + std::to_string(e.command));
            test_clear_prompts();
            if (by_menu) {
                // The choice is queued before the click, since the click is what opens the menu
                // and takes the answer.
                test_answer_popup_menu(e.command);
                test_click(main_window(), 400, 300, TestButton::Right);
            } else {
                test_key(main_window(), e.key, e.modifiers);
            }
            test_pump();
            const auto& prompts = test_prompts();
            // The popup menu is itself recorded as a prompt, so the menu way counts two and the
            // key way one. In both, the last is the one the command raised.
            ASSERT_EQ(prompts.size(), by_menu ? 2u : 1u) << "every prompt was cancelled";
            EXPECT_EQ(prompts.back().kind, e.first_prompt);
            EXPECT_EQ(prompts.back().text, e.first_text);
            // A command that went ahead with Quit would have released the document.
            EXPECT_NE(app()->document, nullptr) << "nothing went";
        }
}

TEST_F(ShortcutsTest, TheMenuListsTheCommandsWithTheirKeysAndOpensOnlyWhereNoButtonIs) {
    start();
    // No menu answer is queued, so the menu is recorded and dismissed, and no command adds a
    // second prompt.
    test_click(main_window(), 400, 300, TestButton::Right);
    ASSERT_EQ(test_prompts().size(), 1u);
    std::vector<std::string> offered;
    // Id 0 marks a separator, written as "-". Other items give their text, then a tab and the key
    // if they have one: "Save" with "Ctrl+S" becomes "Save\tCtrl+S", while "Publish..." stays
    // bare.
    for (const MenuItem& item : test_prompts()[0].menu)
        offered.push_back(item.id ? item.text + (item.shortcut.empty() ? "" : "\t" + item.shortcut) : "-");
    EXPECT_EQ(offered, (std::vector<std::string>{"New\tCtrl+N", "Open...\tCtrl+O", "Save\tCtrl+S",
                                                 "Save As...\tCtrl+Shift+S", "-", "Publish...",
                                                 "Preview in browser\tF12", "-", "Help\tF1", "Quit\tCtrl+Q"}));
    test_clear_prompts();
    test_click(main_window(), 77, 27, TestButton::Right);   // on the New button: pressing it, as before
    test_pump();
    EXPECT_TRUE(test_prompts().empty());
    EXPECT_EQ(document_title(app()->document.get()), "untitled");
}

TEST_F(ShortcutsTest, F1OpensOurHelpPageListingTheKeys) {
    start();
    test_key(main_window(), KEY_F1);
    ASSERT_EQ(test_opened_pages().size(), 1u);
    const fs::path page = test_opened_pages()[0];
    EXPECT_EQ(page.filename(), "help.htm");
    const std::string text = read_fixture_text(page);
    // The surrounding tags make each match exact: a plain search for "F1" would also succeed on
    // "F12", and "Ctrl+S" on "Ctrl+Shift+S".
    for (const char* key : {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+Q", "F1", "F12", "Escape"})
        EXPECT_NE(text.find(std::string("<kbd>") + key + "</kbd>"), std::string::npos) << key;
    // The mask keeps the nine read, write and execute bits, which must equal 0700.
    EXPECT_EQ(fs::status(page.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all)
        << "a folder no one else can lay a file in";
    // TearDown deletes just the fixture's own folders, so the test removes this one itself.
    fs::remove_all(page.parent_path());
}

TEST_F(ShortcutsTest, PreviewPublishesIntoATemporaryFolderAndLeavesTheUsersFiles) {
    const fs::path project = folder() / "show.zpk";
    write_project(project, "Show");
    start(project.string());
    // The file still says "Show" while the document in memory says "Changed", so the title found
    // in the page tells which of the two was published.
    ASSERT_EQ(info_set_texts(app()->document.get(), "Changed", nullptr, nullptr, nullptr), 0);
    const auto before = fs::last_write_time(project);
    test_key(main_window(), KEY_F12);
    EXPECT_TRUE(test_prompts().empty()) << "no dialog, no message";
    ASSERT_EQ(test_opened_pages().size(), 1u);
    const fs::path page = test_opened_pages()[0];
    EXPECT_EQ(page.filename(), "show-player.htm") << "named after the current file";
    EXPECT_NE(page.parent_path(), folder());
    EXPECT_NE(read_fixture_text(page).find("Changed"), std::string::npos) << "the project as it is now";
    for (const char* beside : {"show.zpk", "show.htm", "show.zpk.js"})
        EXPECT_TRUE(fs::exists(page.parent_path() / beside)) << beside;
    EXPECT_EQ(fs::last_write_time(project), before);
    // The one entry is show.zpk itself; a player page or script written beside the project would
    // raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
    // Publishing elsewhere must not make the temporary copy the current file, or the next Save
    // would go there.
    EXPECT_EQ(app()->saved.path, project.string());
    EXPECT_TRUE(project_differs(app())) << "a preview saves nothing";
    fs::remove_all(page.parent_path());
}

TEST_F(ShortcutsTest, ToolbarButtonsShowTheirKeysInTooltips) {
    start();
    // Client x positions on the toolbar, all probed at y 27. The gap at 150 lies between New at 77
    // and Open at 223 and must give an empty tip.
    const struct {
        int x;
        const char* tip;
    } buttons[] = {{77, "New (Ctrl+N)"}, {223, "Open (Ctrl+O)"}, {370, "File Options"}, {517, "Publish"}};
    for (const auto& b : buttons) EXPECT_EQ(tooltip_at(main_window(), b.x, 27), b.tip);
    EXPECT_EQ(tooltip_at(main_window(), 150, 27), "") << "between the buttons";
}

}   // namespace
