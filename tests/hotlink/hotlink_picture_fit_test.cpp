// The Hot Link Editor draws the frame at its own proportions, with bars beside it, and its
// hotlinks stay ten-thousandths of the frame whatever the window's shape.
#include <gtest/gtest.h>

#include "hotlink/hotlink_edit.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "tests/hotlink/hotlink_editor_fixture.h"
#include "tests/panels/test_images.h"

namespace {

constexpr HotlinkRect QUARTER{1000, 1000, 5000, 5000};
constexpr int FRAME0_RED = 0, FRAME0_GREEN = 128, FRAME0_BLUE = 255;   // the fixture's frame 0

bool shows_frame(WindowHandle editor, int x, int y) {
    return near(test_pixel(editor, x, y), FRAME0_RED, FRAME0_GREEN, FRAME0_BLUE);
}

PixelRect area_rect(AppState* app, uint32_t n) {
    const Button* area = find_pane_button(app, PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA + n);
    return area ? PixelRect{area->left, area->top, area->right, area->bottom} : PixelRect{};
}

TEST_F(HotlinkEditorTest, TheFrameKeepsItsProportionsAndHotlinksCountOnThePicture) {
    start_on_project(2, 1, 2);
    open_editor(0);
    ASSERT_EQ(client_rect(editor()).bottom, EDITOR_HEIGHT);
    // The 100 × 80 frame in the 200 × 170 image area: 200 × 160, rows 5 to 164.
    EXPECT_FALSE(shows_frame(editor(), 100, PICTURE_TOP - 2)) << "a bar above the picture";
    EXPECT_TRUE(shows_frame(editor(), 100, PICTURE_TOP + 1));
    EXPECT_TRUE(shows_frame(editor(), 100, PICTURE_BOTTOM - 2));
    EXPECT_FALSE(shows_frame(editor(), 100, PICTURE_BOTTOM + 2)) << "a bar below the picture";

    drag(20, 21, 120, 101);
    test_click_item(properties(), ID_OK);
    // A drag from the bar above reaches the picture's top edge, not beyond it.
    drag(150, 0, 190, 50);
    test_click_item(properties(), ID_OK);
    const std::vector<uint32_t> ids = hotlinks_on(working_copy(), 0);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(hotlink_place(working_copy(), ids[0])->rect, QUARTER);
    EXPECT_EQ(hotlink_place(working_copy(), ids[1])->rect, (HotlinkRect{7500, 0, 2000, 2812}));
    test_save_png(editor(), HOTLINK_SCREENSHOT_DIR "/hotlink_editor_letterboxed.png");

    // A wide window: the picture is 337 × 270 at x = 131, the hotlinks on the same parts of it.
    test_resize_by_user(editor(), 600, 300);
    test_pump();
    ASSERT_EQ(client_rect(editor()).right, 600);
    ASSERT_EQ(client_rect(editor()).bottom, 300);
    EXPECT_FALSE(shows_frame(editor(), 128, 100)) << "a bar left of the picture";
    EXPECT_TRUE(shows_frame(editor(), 133, 10));
    EXPECT_TRUE(shows_frame(editor(), 466, 10));
    EXPECT_FALSE(shows_frame(editor(), 471, 100)) << "a bar right of the picture";
    EXPECT_EQ(area_rect(app(), 0), (PixelRect{131 + 33, 27, 131 + 202, 162}));
    EXPECT_EQ(area_rect(app(), 1), (PixelRect{131 + 252, 0, 131 + 320, 75}));
    test_save_png(editor(), HOTLINK_SCREENSHOT_DIR "/hotlink_editor_pillarboxed.png");
}

}   // namespace
