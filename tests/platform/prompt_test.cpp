// Message boxes and file dialogs answered by the test driver.
#include <gtest/gtest.h>

#include "platform/common_dialogs.h"
#include "platform/desktop.h"
#include "platform/popup_menu.h"
#include "platform/test_driver.h"

namespace {

// These tests open prompts that the test driver answers at once, so nothing waits for a person. A
// test queues answers first, then calls the same prompt functions as the program, and each call
// takes an answer of its kind or falls back to a default. Each prompt is also recorded in order
// with its text and whether an answer was queued, which the tests check by index. Every test
// begins with test_start, so that its counts start from nothing.
TEST(Prompts, MessageBoxesTakeQueuedAnswersAndRecordTheQuestion) {
    test_start();
    test_answer_message_box(ANSWER_YES);
    EXPECT_EQ(message_box(nullptr, "Are you sure?", "Qor Varnelio", MESSAGE_BOX_YES_NO), ANSWER_YES);
    // Unanswered questions get No (OK for OK boxes) and are marked.
    EXPECT_EQ(message_box(nullptr, "Again?", "Qor Varnelio", MESSAGE_BOX_YES_NO), ANSWER_NO);
    EXPECT_EQ(message_box(nullptr, "Done.", "Qor Varnelio", MESSAGE_BOX_OK), ANSWER_OK);
    const auto& prompts = test_prompts();
    ASSERT_EQ(prompts.size(), 3u);
    EXPECT_EQ(prompts[0].kind, TestPrompt::MessageBox);
    EXPECT_EQ(prompts[0].text, "Are you sure?");
    EXPECT_EQ(prompts[0].caption, "Qor Varnelio");
    EXPECT_EQ(prompts[0].box_kind, MESSAGE_BOX_YES_NO);
    EXPECT_TRUE(prompts[0].answered);
    EXPECT_FALSE(prompts[1].answered);
    // The one queued answer went to the first question, so nothing is left over.
    EXPECT_EQ(test_unused_answers(), 0);
}

// The boxes that guard work answer Cancel when nobody answers, as Escape would.
TEST(Prompts, ThreeChoiceBoxesAndMenusDefaultToWhatEscapeGives) {
    test_start();
    // Nothing is queued yet, so both kinds take the default, which is Cancel here and not the No
    // of a yes/no box.
    for (const MessageBoxKind kind : {MESSAGE_BOX_SAVE_DISCARD_CANCEL, MESSAGE_BOX_KEEP_DISCARD_CANCEL})
        EXPECT_EQ(message_box(nullptr, "Lose it?", "Qor Varnelio", kind), ANSWER_CANCEL);
    test_answer_message_box(ANSWER_DISCARD);
    EXPECT_EQ(message_box(nullptr, "Lose it?", "Qor Varnelio", MESSAGE_BOX_SAVE_DISCARD_CANCEL), ANSWER_DISCARD);
    // A dismissed menu returns 0, so an item with id 0 could not be told from no choice.
    EXPECT_EQ(popup_menu(nullptr, 0, 0, {{1, "New", "Ctrl+N"}}), 0) << "a dismissed menu";
    test_answer_popup_menu(1);
    EXPECT_EQ(popup_menu(nullptr, 0, 0, {{1, "New", "Ctrl+N"}}), 1);
    // Three boxes and two menus. Index 4 is the second menu, the one that was answered.
    ASSERT_EQ(test_prompts().size(), 5u);
    EXPECT_EQ(test_prompts()[4].kind, TestPrompt::Menu);
    ASSERT_EQ(test_prompts()[4].menu.size(), 1u);
    EXPECT_EQ(test_prompts()[4].menu[0].shortcut, "Ctrl+N");
    // Reports success although no browser starts; the path is only added to the list checked next.
    EXPECT_TRUE(open_local_page("/tmp/page.htm"));
    EXPECT_EQ(test_opened_pages(), std::vector<std::string>{"/tmp/page.htm"}) << "recorded, never opened";
}

TEST(Prompts, FileDialogsTakeQueuedChoices) {
    test_start();
    // Open and save answers are queued separately: an open answer is a list of paths, a save
    // answer a single one.
    test_answer_open_file({"/tmp/a.gif", "/tmp/b.jpg"});
    test_answer_save_file("/tmp/out.zpk");
    FileDialogRequest open;
    open.filters = {{"Varnelio Files (.zpk)", "*.zpk"}};
    open.multiple = true;
    // Both paths come back in the order they were queued.
    EXPECT_EQ(open_file_dialog(open), (std::vector<std::string>{"/tmp/a.gif", "/tmp/b.jpg"}));
    FileDialogRequest save;
    save.title = "Save Project";
    save.default_extension = "zpk";
    EXPECT_EQ(save_file_dialog(save), "/tmp/out.zpk");
    // An empty result is how a caller sees a cancelled dialog, for the list and for the single
    // path alike.
    EXPECT_TRUE(open_file_dialog(open).empty());   // nothing queued: cancelled
    EXPECT_TRUE(save_file_dialog(save).empty());
    const auto& prompts = test_prompts();
    // The calls ran open, save, open, save, so index 3 is the save dialog that found no answer.
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[0].kind, TestPrompt::OpenFile);
    EXPECT_TRUE(prompts[0].file.multiple);
    EXPECT_EQ(prompts[0].file.filters[0].pattern, "*.zpk");
    EXPECT_EQ(prompts[1].kind, TestPrompt::SaveFile);
    // The dialog's title is recorded as the prompt's text.
    EXPECT_EQ(prompts[1].text, "Save Project");
    EXPECT_FALSE(prompts[3].answered);
    // Answers left over show a test that expected a prompt the tool never made.
    test_answer_message_box(ANSWER_YES);
    EXPECT_EQ(test_unused_answers(), 1);
    // Starting again discards the leftover answer, so it cannot reach a prompt of the next test.
    test_start();
    EXPECT_EQ(test_unused_answers(), 0);
}

}   // namespace
