// Hotlink Properties as a user works it: what it shows, what OK writes and where it copies.
#include <gtest/gtest.h>

#include <algorithm>

#include "hotlink/hotlink_edit.h"
#include "model/hotlinks.h"
#include "platform/dialog.h"
#include "platform/test_driver.h"
#include "shell/dialog_plumbing.h"
#include "tests/hotlink/hotlink_editor_fixture.h"

namespace {

constexpr HotlinkRect LEFT_HALF{0, 0, 5000, 10000};   // the pixels 0..100 × 5..165
// On a picture 200 pixels wide this spans x 120 to 200. It leaves a gap after LEFT_HALF, so a
// click at x 50 or x 160 can hit only one of the two.
constexpr HotlinkRect RIGHT_PART{6000, 0, 4000, 10000};

// Returns a copy of the control's state at the time of the call, so it has to be called again
// after each action. An id that is not found fails the test without stopping it, and the caller
// goes on with a default TestControl.
TestControl control(WindowHandle dialog, int id) {
    const std::vector<TestControl> controls = test_dialog_controls(dialog);
    const auto found = std::find_if(controls.begin(), controls.end(), [&](const TestControl& c) { return c.id == id; });
    EXPECT_NE(found, controls.end()) << "control " << id;
    return found == controls.end() ? TestControl{} : *found;
}

TEST_F(HotlinkEditorTest, ANewRectangleOffersReplaceFileAndEachActionKeepsItsText) {
    start_on_project(4, 1, 4);
    open_editor(0);
    // Finishing the drag is enough to bring up the dialog; nothing else is clicked before
    // properties() is read.
    drag(20, 21, 120, 101);
    WindowHandle dialog = properties();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(window_title(dialog), "Hotlink Properties");
    EXPECT_TRUE(control(dialog, REPLACE_FILE).checked);
    EXPECT_EQ(control(dialog, TARGET).text, "another.zpk");
    EXPECT_FALSE(control(dialog, TARGET_FRAME).enabled);
    EXPECT_FALSE(control(dialog, TARGET_FRAME_LABEL).enabled);
    EXPECT_EQ(control(dialog, TARGET_FRAME).text, "_blank");
    EXPECT_EQ(control(dialog, hotlink_properties_ids::TARGET_HINT).text, "(such as \"new.zpk\")");

    // Both texts are typed and switched between without pressing OK, so what is compared here is
    // held by the open dialog and not read back from the document.
    test_type_into(dialog, TARGET, "next.zpk");
    test_click_item(dialog, LINK_HTML);
    EXPECT_EQ(control(dialog, TARGET).text, "https://www.example.com/");
    EXPECT_TRUE(control(dialog, TARGET_FRAME).enabled);
    EXPECT_EQ(control(dialog, hotlink_properties_ids::TARGET_HINT).text, "(such as \"https://www.example.com/\")");
    test_type_into(dialog, TARGET, "https://a.example/");
    test_click_item(dialog, REPLACE_FILE);
    EXPECT_EQ(control(dialog, TARGET).text, "next.zpk") << "each action shows its own text";
    test_click_item(dialog, LINK_HTML);
    EXPECT_EQ(control(dialog, TARGET).text, "https://a.example/");

    // Clearing the target frame puts "_blank" back once the typing pauses.
    test_type_into(dialog, TARGET_FRAME, "");
    // Moves the test clock on instead of sleeping, so the delayed refill happens at once. Reading
    // the field before this step would be too early.
    test_advance_clock(700);
    EXPECT_EQ(control(dialog, TARGET_FRAME).text, "_blank");
    test_click_item(dialog, ID_OK);
    // Only the action chosen when OK is pressed is written: the text typed for the web link, not
    // "next.zpk", which was entered for the other action.
    const auto action = action_of(working_copy(), hotlink_state(app()).selected_hotlink);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->code, ACTION_LINK_HTML);
    EXPECT_EQ(action->text, "https://a.example/");
    EXPECT_EQ(action->target_frame, "_blank");
}

// With 12 frames in 3 tracks, frame 5 lies in the row 4 to 7 and in the column 1, 5, 9, so the two
// copy choices share no target.
TEST_F(HotlinkEditorTest, CopyTargetsFollowTheLastChoiceAndARepeatedCopyDoesNotDouble) {
    start_on_project(12, 3, 4);
    open_editor(5);
    drag(20, 21, 120, 101);
    test_click_item(properties(), COPY_COLUMN);
    test_click_item(properties(), COPY_ROW);
    test_click_item(properties(), ID_OK);
    // The count for frame 5 is the drawn hotlink itself; 4, 6 and 7 hold its copies. Had the
    // earlier column choice still applied, frames 1 and 9 would have one too.
    for (uint32_t frame = 0; frame < 12; ++frame)
        EXPECT_EQ(hotlinks_on(working_copy(), frame).size(), frame >= 4 && frame <= 7 ? 1u : 0u) << "frame " << frame;

    // Double-click the hotlink: the dialog opens on it; copying to the column twice copies once.
    for (int round = 0; round < 2; ++round) {
        // The point 60, 60 lies inside the rectangle dragged from 20, 21 to 120, 101, so the
        // double-click lands on the existing hotlink and draws no new one.
        test_double_click(editor(), 60, 60);
        test_pump();
        ASSERT_NE(properties(), nullptr);
        test_click_item(properties(), COPY_COLUMN);
        test_click_item(properties(), ID_OK);
    }
    // The second round finds its copies already in place; adding them again would make these
    // counts 2.
    for (uint32_t frame : {1u, 9u}) EXPECT_EQ(hotlinks_on(working_copy(), frame).size(), 1u) << "frame " << frame;
    EXPECT_EQ(hotlinks_on(working_copy(), 5).size(), 1u);
}

// The dialog stays tied to the hotlink it was opened on, even when the selection moves to another
// one before OK.
TEST_F(HotlinkEditorTest, OkWritesToTheHotlinkTheDialogWasFilledFor) {
    start_on_project(2, 1, 2,
                     {{0, LEFT_HALF, hotlink_action_file("a.zpk")}, {0, RIGHT_PART, hotlink_action_file("b.zpk")}});
    open_editor(0);
    // The ids come in the order the hotlinks were given to the project: ids[0] is A and ids[1] is
    // B.
    const std::vector<uint32_t> ids = hotlinks_on(working_copy(), 0);
    ASSERT_EQ(ids.size(), 2u);
    test_double_click(editor(), 50, 50);   // on A
    test_pump();
    ASSERT_NE(properties(), nullptr);
    EXPECT_EQ(control(properties(), TARGET).text, "a.zpk");
    test_type_into(properties(), TARGET, "changed.zpk");
    // The dialog does not block the editor, so the selection can change while typed text is still
    // waiting for OK.
    click_editor(160, 50);   // B becomes the selected hotlink meanwhile
    ASSERT_EQ(hotlink_state(app()).selected_hotlink, ids[1]);
    test_click_item(properties(), ID_OK);
    EXPECT_EQ(action_of(working_copy(), ids[0])->text, "changed.zpk");
    EXPECT_EQ(action_of(working_copy(), ids[1])->text, "b.zpk");
}

TEST_F(HotlinkEditorTest, OkForADeletedHotlinkWritesNoOrphanAction) {
    start_on_project(2, 1, 2);
    open_editor(0);
    drag(20, 21, 120, 101);
    // Kept now because the lookup at the end needs the id after the hotlink is gone.
    const uint32_t drawn = hotlink_state(app()).selected_hotlink;
    ASSERT_NE(properties(), nullptr);
    test_click_item(properties(), LINK_HTML);
    // With an action and a copy both chosen, OK has two things it could wrongly write once the
    // hotlink is deleted.
    test_click_item(properties(), COPY_ALL);
    click_editor(DELETE_X, EDITOR_BUTTON_Y);
    ASSERT_TRUE(hotlinks_on(working_copy(), 0).empty());
    // Deleting the hotlink leaves its dialog open, which is what makes the late OK possible.
    ASSERT_NE(properties(), nullptr);
    test_click_item(properties(), ID_OK);
    EXPECT_EQ(properties(), nullptr);
    EXPECT_EQ(action_table_find(working_copy(), drawn), nullptr);
    // The project has two frames, so frame 1 is the only target that copying to all could have
    // reached from frame 0.
    EXPECT_TRUE(hotlinks_on(working_copy(), 1).empty()) << "nothing copied either";
}

}   // namespace
