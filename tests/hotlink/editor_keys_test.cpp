// The hotlink editor's keys (Delete, Escape) and its edits counted as unsaved work.
#include <gtest/gtest.h>

#include "model/project_file.h"
#include "platform/common_dialogs.h"
#include "platform/window.h"
#include "shell/unsaved_work.h"
#include "tests/hotlink/hotlink_editor_fixture.h"

namespace {

using EditorKeysTest = HotlinkEditorTest;

// Left, top, width and height in ten-thousandths of the picture. The first spans 1000 to 4000
// across, the second 6000 to 9000, so they do not overlap and a click can hit only one of them.
constexpr HotlinkRect LEFT_HALF{1000, 1000, 3000, 5000}, RIGHT_HALF{6000, 6000, 3000, 3000};

// Follows one deletion through both documents: Delete changes the working copy, and Escape has to
// leave the project as it was.
TEST_F(EditorKeysTest, DeleteDeletesTheSelectedHotlinkAndEscapeCancelsTheEditor) {
    start_on_project(2, 1, 2,
                     {{0, LEFT_HALF, hotlink_action_file("a.zpk")}, {0, RIGHT_HALF, hotlink_action_file("b.zpk")}});
    const std::vector<uint8_t> before = saved_bytes(doc());
    open_editor(0);
    // The ids come from the working copy but are compared with the project's at the end, so the
    // test also relies on the copy keeping the project's ids.
    const std::vector<uint32_t> ids = hotlinks_on(working_copy(), 0);
    ASSERT_EQ(ids.size(), 2u);
    // On a picture of 200 x 170 this point is 7500 across and 7647 down, inside RIGHT_HALF.
    click_editor(150, 130);   // selects the second
    ASSERT_EQ(hotlink_state(app()).selected_hotlink, ids[1]);
    test_key(editor(), KEY_DELETE);
    test_pump();
    EXPECT_EQ(hotlinks_on(working_copy(), 0), (std::vector<uint32_t>{ids[0]}));
    test_key(editor(), 'X');   // a key of no button does nothing
    EXPECT_EQ(hotlinks_on(working_copy(), 0).size(), 1u);

    test_key(editor(), KEY_ESCAPE);
    test_pump();
    EXPECT_EQ(editor(), nullptr) << "Escape is Cancel";
    EXPECT_EQ(hotlinks_on(doc(), 0), ids) << "and Cancel throws the edits away";
    // Comparing all saved bytes also catches a change outside the hotlinks of frame 0.
    EXPECT_EQ(saved_bytes(doc()), before);
}

// Quit with the editor holding edits: they are work the question is about, and Save keeps them.
TEST_F(EditorKeysTest, QuitAsksAboutTheEditorsEditsAndSaveWritesThem) {
    start_on_project(2, 1, 2, {{0, LEFT_HALF, hotlink_action_file("a.zpk")}});
    open_editor(0);
    EXPECT_FALSE(project_differs(app())) << "an editor that holds no edits is no reason to ask";
    test_key(editor(), KEY_DELETE);
    test_pump();
    ASSERT_TRUE(hotlinks_on(working_copy(), 0).empty());
    // The deletion exists only in the working copy at this point, so the answer has to take the
    // open editor into account as well as the project.
    EXPECT_TRUE(project_differs(app()));

    test_clear_prompts();
    // The answer has to be set before the close message, because the question comes up while that
    // message is being handled.
    test_answer_message_box(ANSWER_SAVE);
    send_message(main_window(), MSG_CLOSE, 0, 0);
    test_pump();
    ASSERT_FALSE(test_prompts().empty());
    EXPECT_EQ(test_prompts()[0].box_kind, MESSAGE_BOX_SAVE_DISCARD_CANCEL);
    EXPECT_EQ(app()->document, nullptr) << "the tool quit after the save";
    run_message_loop();
    // The tool's document is gone by now, so the result is read back from the file under the path
    // that app()->saved still holds.
    std::unique_ptr<Document> saved = project_load(app()->saved.path.c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(hotlinks_on(saved.get(), 0).empty()) << "the file holds the editor's edits";
}

// The close box and a double-click on a frame would throw the editor's edits away: each asks, and
// each answer does what it says.
TEST_F(EditorKeysTest, EditsAreAskedAboutBeforeTheCloseBoxOrADoubleClickThrowsThemAway) {
    // Frame 0 starts with one hotlink and the editor deletes it. Keep takes the deletion in,
    // leaving 0; Discard and Cancel both leave the project's 1 and differ in whether the editor
    // stays open.
    struct Answer {
        int answer;
        bool editor_stays;   // Cancel: as it was, edits and all
        size_t kept;         // hotlinks frame 0 of the project has afterwards
    } answers[] = {{ANSWER_KEEP, false, 0}, {ANSWER_DISCARD, false, 1}, {ANSWER_CANCEL, true, 1}};
    for (const bool close_box : {true, false})
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(close_box ? "close box" : "double-click") + ", answer " +
                         std::to_string(a.answer));
            start_on_project(2, 1, 2, {{0, LEFT_HALF, hotlink_action_file("a.zpk")}});
            open_editor(0);
            test_key(editor(), KEY_DELETE);
            test_pump();
            ASSERT_TRUE(hotlinks_on(working_copy(), 0).empty());
            test_clear_prompts();
            test_answer_message_box(a.answer);
            if (close_box) {
                send_message(editor(), MSG_CLOSE, 0, 0);
                test_pump();
            } else {
                // Opening the other frame needs the same editor, so the edits on frame 0 have to
                // be settled first.
                open_editor(1);
            }
            ASSERT_EQ(test_prompts().size(), 1u);
            EXPECT_EQ(test_prompts()[0].box_kind, MESSAGE_BOX_KEEP_DISCARD_CANCEL);
            EXPECT_EQ(test_prompts()[0].text,
                      "The Hot Link Editor holds changes that are not in the project yet.\n\nKeep them in the "
                      "project, or discard them?");
            EXPECT_EQ(hotlinks_on(doc(), 0).size(), a.kept);
            if (a.editor_stays) {
                ASSERT_NE(editor(), nullptr);
                // In the double-click run this also shows that Cancel stopped the move to frame 1.
                EXPECT_EQ(hotlink_state(app()).hotlink_frame, 0u);
                EXPECT_TRUE(hotlinks_on(working_copy(), 0).empty()) << "the edits are still there";
            } else if (close_box) {
                EXPECT_EQ(editor(), nullptr);
            } else {
                ASSERT_NE(editor(), nullptr) << "the other frame opened";
                EXPECT_EQ(hotlink_state(app()).hotlink_frame, 1u);
            }
            // An editor is still open here after Cancel, and after a double-click that went on to
            // frame 1.
            if (editor()) app()->ops.close_hotlink_editor(app(), true);
            stop();
            test_start();
        }
}

// Covers both ways of leaving an unedited editor, moving to another frame and the close box; the
// prompt list is checked once at the end for the two together.
TEST_F(EditorKeysTest, AnEditorWithoutEditsClosesWithoutAsking) {
    start_on_project(2, 1, 2, {{0, LEFT_HALF, hotlink_action_file("a.zpk")}});
    open_editor(0);
    open_editor(1);
    EXPECT_EQ(hotlink_state(app()).hotlink_frame, 1u);
    send_message(editor(), MSG_CLOSE, 0, 0);
    test_pump();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(test_prompts().empty());
}

}   // namespace
