// A rectangle just drawn in the Hot Link Editor: it is the selected hotlink, drawn so, and the
// Cancel of its Hotlink Properties takes it away again.
#include <gtest/gtest.h>

#include "hotlink/hotlink_edit.h"
#include "model/hotlinks.h"
#include "platform/dialog.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "tests/hotlink/hotlink_editor_fixture.h"
#include "tests/panels/test_images.h"

namespace {

// A hotlink on the right of frame 0, its left edge at x = 140; a new one is drawn on the left,
// its left edge at x = 20.
constexpr HotlinkRect RIGHT_SIDE{7000, 2000, 2000, 5000};
constexpr int RIGHT_LEFT_EDGE = 140, NEW_LEFT_EDGE = 20, EDGE_ROW = 60;
constexpr int FRAME0_RED = 0, FRAME0_GREEN = 128, FRAME0_BLUE = 255;   // the fixture's frame 0

bool thick_frame_at(WindowHandle editor, int left_edge) {
    // Two pixels outside a hotlink's left edge only the selected one's border is red.
    return test_pixel(editor, left_edge - 2, EDGE_ROW) == rgb(255, 0, 0);
}

TEST_F(HotlinkEditorTest, ANewHotlinkIsDrawnSelectedAndDeleteTakesWhatIsDrawnSelected) {
    start_on_project(2, 1, 2, {{0, RIGHT_SIDE, hotlink_action_file("kept.zpk")}});
    open_editor(0);
    const uint32_t kept = hotlinks_on(working_copy(), 0).at(0);
    EXPECT_TRUE(thick_frame_at(editor(), RIGHT_LEFT_EDGE)) << "the one hotlink shown is selected at opening";

    drag(NEW_LEFT_EDGE, 21, 80, 101);
    ASSERT_NE(properties(), nullptr);
    test_click_item(properties(), ID_OK);
    const uint32_t drawn = hotlink_state(app()).selected_hotlink;
    ASSERT_NE(drawn, kept);
    EXPECT_TRUE(thick_frame_at(editor(), NEW_LEFT_EDGE)) << "the new hotlink is shown selected";
    EXPECT_FALSE(thick_frame_at(editor(), RIGHT_LEFT_EDGE)) << "and only it";
    EXPECT_TRUE(near(test_pixel(editor(), RIGHT_LEFT_EDGE - 2, EDGE_ROW), FRAME0_RED, FRAME0_GREEN, FRAME0_BLUE));

    click_editor(DELETE_X, EDITOR_BUTTON_Y);
    EXPECT_EQ(hotlinks_on(working_copy(), 0), std::vector<uint32_t>{kept}) << "Delete took the one drawn selected";
    EXPECT_TRUE(thick_frame_at(editor(), RIGHT_LEFT_EDGE));
}

TEST_F(HotlinkEditorTest, CancelOfTheNewRectanglesPropertiesTakesItAway) {
    const struct {
        const char* how;
        void (*cancel)(WindowHandle dialog);
    } cancels[] = {
        {"Cancel", [](WindowHandle dialog) { test_click_item(dialog, ID_CANCEL); }},
        {"Escape", [](WindowHandle dialog) { test_dialog_key(dialog, KEY_ESCAPE); }},
    };
    for (const auto& way : cancels) {
        SCOPED_TRACE(way.how);
        start_on_project(2, 1, 2, {{0, RIGHT_SIDE, hotlink_action_file("kept.zpk")}});
        open_editor(0);
        const uint32_t kept = hotlinks_on(working_copy(), 0).at(0);
        drag(NEW_LEFT_EDGE, 21, 80, 101);
        ASSERT_NE(properties(), nullptr);
        way.cancel(properties());
        test_pump();
        EXPECT_EQ(properties(), nullptr);
        EXPECT_EQ(hotlinks_on(working_copy(), 0), std::vector<uint32_t>{kept}) << "the drawn rectangle went";
        EXPECT_EQ(hotlink_state(app()).hotlink_area_count, 1u);
        EXPECT_EQ(hotlink_state(app()).selected_hotlink, kept) << "what is left is selected, as after Delete";
        EXPECT_TRUE(thick_frame_at(editor(), RIGHT_LEFT_EDGE));
        EXPECT_NE(test_pixel(editor(), NEW_LEFT_EDGE, EDGE_ROW), rgb(255, 0, 0)) << "and it is not drawn";

        // Cancel of an existing hotlink's properties changes nothing.
        test_double_click(editor(), 170, 60);
        test_pump();
        ASSERT_NE(properties(), nullptr);
        test_click_item(properties(), ID_CANCEL);
        EXPECT_EQ(hotlinks_on(working_copy(), 0), std::vector<uint32_t>{kept});

        click_editor(OK_X, EDITOR_BUTTON_Y);
        EXPECT_EQ(hotlinks_on(doc(), 0), std::vector<uint32_t>{kept})
            << "no link to the example text reaches the project";
        EXPECT_EQ(action_of(doc(), kept)->text, "kept.zpk");
        stop();
        test_start();
    }
}

}   // namespace
