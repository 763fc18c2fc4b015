// The Zoom Sequence Editor as a user works it: opening, importing, the view and its scroll bars,
// drawing, selecting, editing and deleting rectangles, and closing without generating.
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "model/media.h"
#include "model/project_file.h"
#include "platform/dialog.h"
#include "platform/scroll_bar.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "resources/dialogs/zoom_frames_ids.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/commands.h"
#include "tests/panels/test_images.h"
#include "tests/zoom/zoom_editor_fixture.h"
#include "zoom/zoom_editor.h"

namespace {

// Compared with a tolerance, because JPEG is lossy and a solid (0, 200, 0) may decode a little
// off.
bool is_green(ColourRef c) { return near(c, 0, 200, 0); }

// A record's rectangle as (left, top, right, bottom).
std::array<int, 4> corners(const Button* b) { return {b->left, b->top, b->right, b->bottom}; }

// Pixels of the band of rows that are nearly black.
int dark_pixels(WindowHandle window, int top, int bottom) {
    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = test_pixels(window, &width, &height);
    int dark = 0;
    // The bottom row is excluded and the band is cut to the window's height. A pixel is four
    // bytes, and dark means its first three are below 40, so their order does not matter.
    for (int y = top; y < bottom && y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
            dark += p[0] < 40 && p[1] < 40 && p[2] < 40;
        }
    return dark;
}

// Puts `count` small valid rectangles into the editor's table, as if drawn one by one.
void fill_table(ZoomEditorState& zoom, uint32_t count) {
    // Writes the state directly, without a redraw and without touching the selection. Entry i is
    // 40 x 30 at (i, i), so even entry 99, (99, 99)-(139, 129), lies inside a 400 x 300 picture.
    zoom.rectangles.clear();
    for (uint32_t i = 0; i < count; ++i) zoom.rectangles.push_back({i, i + 40, i, i + 30, 1, ZOOM_LINEAR, 75});
}

// The rectangle and the picture are put in first so that the second Add Frame has something to
// lose; the same handle with both still present shows that opening again did not reset the state.
TEST_F(ZoomEditorWindowTest, OpensFromAddFrameAndASecondOpenBringsTheSameWindowForward) {
    EXPECT_EQ(window_title(editor()), "Zoom Sequence Editor");
    EXPECT_EQ(client_rect(editor()).right, ZOOM_CLIENT_WIDTH);
    EXPECT_EQ(client_rect(editor()).bottom, ZOOM_CLIENT_HEIGHT);
    EXPECT_EQ(window_rect(editor()).left, 100) << "a first opening at (100, 100)";
    EXPECT_EQ(window_rect(editor()).top, 100);
    import(solid_jpeg("p.jpg", 400, 300, 0, 200, 0));
    draw_rectangle(100, 100, 200, 120);
    ASSERT_EQ(zoom().rectangles.size(), 1u);
    const WindowHandle first = editor();

    open_through_add_frame();
    EXPECT_EQ(editor(), first) << "the open editor is reused, not a second window on one state";
    EXPECT_TRUE(is_window(first));
    EXPECT_EQ(zoom().rectangles.size(), 1u) << "its rectangles stay";
    EXPECT_NE(zoom_source_picture(app()), nullptr) << "and so does its picture";
}

TEST_F(ZoomEditorWindowTest, APhotoIsToldByItsBytesNotItsName) {
    // Photos called ".jpeg" or ".JPE" used to be read as GIFs and show nothing.
    for (const char* name : {"photo.jpeg", "PHOTO.JPE", "photo.bmp"}) {
        import(solid_jpeg(name, 300, 200, 0, 200, 0));
        EXPECT_NE(zoom_source_picture(app()), nullptr) << name;
        EXPECT_TRUE(is_green(test_pixel(editor(), 200, 200))) << name;
    }
}

TEST_F(ZoomEditorWindowTest, ThePictureIsCentredAndScrollsOnlyWhenItDoesNotFit) {
    import(solid_jpeg("small.jpg", 300, 200, 0, 200, 0));
    // The margins are (500 - 300) / 2 = 100 and (400 - 200) / 2 = 100, so the picture covers x 100
    // to 399 and y 100 to 299. These two points are its corners, and the four below lie one pixel
    // past an edge.
    EXPECT_TRUE(is_green(test_pixel(editor(), 100, 100)));
    EXPECT_TRUE(is_green(test_pixel(editor(), 399, 299)));
    for (auto [x, y] : {std::pair{99, 150}, {400, 150}, {200, 99}, {200, 300}})
        EXPECT_FALSE(is_green(test_pixel(editor(), x, y))) << "(" << x << ", " << y << ") lies outside the view";
    EXPECT_EQ(scroll_bar(SCROLL_ZOOM_HORIZONTAL), nullptr);
    EXPECT_EQ(scroll_bar(SCROLL_ZOOM_VERTICAL), nullptr);
    EXPECT_EQ(find_pane_button(app(), PANE_ZOOM, CMD_ZOOM_SCALE), nullptr)
        << "a picture that fits has no scale to switch";

    import(solid_jpeg("large.jpg", 1000, 800, 0, 200, 0));
    switch_scale();   // 100 %
    EXPECT_TRUE(is_green(test_pixel(editor(), 40, 40)));
    EXPECT_TRUE(is_green(test_pixel(editor(), 459, 359)));
    EXPECT_FALSE(is_green(test_pixel(editor(), 39, 100)));
    // At 100 % the view is the client area less a margin of 40 on either side: 500 - 80 = 420 and
    // 400 - 80 = 320. The scroll range is what is left of the picture, 1000 - 420 = 580 and 800 -
    // 320 = 480.
    EXPECT_EQ(zoom().zoom_view_width, 420u);
    EXPECT_EQ(zoom().zoom_view_height, 320u);
    const WindowHandle across = scroll_bar(SCROLL_ZOOM_HORIZONTAL), down = scroll_bar(SCROLL_ZOOM_VERTICAL);
    ASSERT_NE(across, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(scroll_maximum(across), 580);
    EXPECT_EQ(scroll_maximum(down), 480);
    const Button* bar = find_pane_button(app(), PANE_ZOOM, SCROLL_ZOOM_HORIZONTAL);
    EXPECT_EQ(bar->left, 40) << "below the view";
    EXPECT_EQ(bar->top, 360);

    import(solid_jpeg("small_again.jpg", 300, 200, 0, 200, 0));
    EXPECT_EQ(scroll_bar(SCROLL_ZOOM_HORIZONTAL), nullptr) << "a picture that fits takes the bars away";
}

// A picture larger than the view opens whole, scaled down; "100 %" shows it at its own size with
// scroll bars, "Fit" brings the whole picture back, and rectangles keep their place in the picture
// whichever scale they were drawn at.
TEST_F(ZoomEditorWindowTest, ALargePictureOpensFittedAndTheViewCanGoTo100Percent) {
    import(pattern_jpeg("large.jpg", 1000, 800));   // fitted: 400 x 320 at (50, 40)
    // The height decides the fit: 320 / 800 = 0.4 is less than 420 / 1000 = 0.42, so the picture
    // is shown at 0.4 and centred across, (500 - 400) / 2 = 50.
    const Button* scale = find_pane_button(app(), PANE_ZOOM, CMD_ZOOM_SCALE);
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->label, "100 %");
    EXPECT_EQ(zoom().zoom_view_width, 400u);
    EXPECT_EQ(zoom().zoom_view_height, 320u);
    EXPECT_EQ(scroll_bar(SCROLL_ZOOM_HORIZONTAL), nullptr) << "the whole picture is in view";
    EXPECT_EQ(scroll_bar(SCROLL_ZOOM_VERTICAL), nullptr);
    EXPECT_NE(test_pixel(editor(), 50, 200), test_pixel(editor(), 49, 200)) << "the picture starts at the view";

    // The drag is flat, so the height comes from the width: 250 picture pixels wide at 800 / 1000
    // gives 200 high. The top is (100 - 40) x 2.5 = 150 and the bottom 150 + 200 = 350.
    draw_rectangle(100, 100, 200, 100);
    ASSERT_EQ(zoom().rectangles.size(), 1u);
    const ZoomRectangle drawn = zoom().rectangles[0];
    EXPECT_EQ(drawn.left, 125u) << "(100 - 50) view pixels at 2.5 picture pixels each";
    EXPECT_EQ(drawn.right, 375u);
    EXPECT_EQ(drawn.top, 150u);
    EXPECT_EQ(drawn.bottom, 350u) << "in the picture's proportions";
    const Button* area = find_pane_button(app(), PANE_ZOOM, CMD_FIRST_ZOOM_AREA);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(corners(area), (std::array<int, 4>{100, 100, 200, 180})) << "drawn where it was dragged";

    switch_scale();
    EXPECT_EQ(find_pane_button(app(), PANE_ZOOM, CMD_ZOOM_SCALE)->label, "Fit");
    ASSERT_NE(scroll_bar(SCROLL_ZOOM_HORIZONTAL), nullptr);
    EXPECT_EQ(scroll_maximum(scroll_bar(SCROLL_ZOOM_HORIZONTAL)), 580);
    // Looked up again, since the switch redraws the view and a record found before it may no
    // longer stand.
    area = find_pane_button(app(), PANE_ZOOM, CMD_FIRST_ZOOM_AREA);
    ASSERT_NE(area, nullptr);
    // The view's origin is now (40, 40) and no scaling applies: 125 + 40 = 165 and 375 + 40 = 415.
    // The bottom would be 350 + 40 = 390 and is cut to the view's end at 360.
    EXPECT_EQ(corners(area), (std::array<int, 4>{165, 190, 415, 360})) << "the same picture pixels at 100 %";
    draw_rectangle(100, 100, 200, 100);
    ASSERT_EQ(zoom().rectangles.size(), 2u);
    EXPECT_EQ(zoom().rectangles[1].left, 60u) << "at 100 % a view pixel is a picture pixel";
    EXPECT_EQ(zoom().rectangles[1].right, 160u);

    switch_scale();
    EXPECT_EQ(scroll_bar(SCROLL_ZOOM_HORIZONTAL), nullptr) << "fitted again";
    EXPECT_EQ(zoom().rectangles[0].left, 125u) << "switching changes no rectangle";
}

TEST_F(ZoomEditorWindowTest, ADragMakesARectangleInThePictureProportions) {
    import(solid_jpeg("p.jpg", 400, 300, 0, 200, 0));   // the view is (50, 50)-(450, 350)
    // The picture fits without scaling, so stored values are window values less 50. The dragged
    // height of 20 is not used: 100 x 300 / 400 = 75.
    draw_rectangle(100, 100, 200, 120);
    ASSERT_EQ(zoom().rectangles.size(), 1u);
    EXPECT_EQ(prompts_of(TestPrompt::ModalDialog), 1) << "Enter Zoom Frames asked once";
    EXPECT_EQ(zoom().rectangles[0].left, 50u);
    EXPECT_EQ(zoom().rectangles[0].right, 150u);
    EXPECT_EQ(zoom().rectangles[0].top, 50u);
    EXPECT_EQ(zoom().rectangles[0].bottom, 125u) << "100 wide on a 4:3 picture is 75 high";
    EXPECT_EQ(zoom().rectangles[0].frames, 1u) << "a new rectangle's settings";
    EXPECT_EQ(zoom().rectangles[0].progression, 2u);
    EXPECT_EQ(zoom().rectangles[0].level, 75u);
    EXPECT_EQ(zoom().selected_zoom, 0);
    const Button* area = find_pane_button(app(), PANE_ZOOM, CMD_FIRST_ZOOM_AREA);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(corners(area), (std::array<int, 4>{100, 100, 200, 175}));
    EXPECT_EQ(test_pixel(editor(), 100, 150), rgb(255, 0, 0)) << "the red frame";
    EXPECT_EQ(test_pixel(editor(), 99, 150), rgb(255, 0, 0)) << "the selected rectangle's second frame";

    test_clear_prompts();
    // No answer is queued for this band, 2 wide and 3 high, because no dialog may come up. The
    // next one is large enough to ask, and its Cancel must win over the typed 5 frames.
    drag(300, 300, 302, 303);
    EXPECT_EQ(prompts_of(TestPrompt::ModalDialog), 0) << "a band of 3 pixels or less asks nothing";
    answer_frames("5", LINEAR, false);
    drag(250, 150, 350, 250);
    EXPECT_EQ(zoom().rectangles.size(), 1u) << "Cancel in Enter Zoom Frames adds nothing";
}

TEST_F(ZoomEditorWindowTest, DeleteRemovesTheSelectedRectangleAndDoesNothingWithoutOne) {
    import(solid_jpeg("p.jpg", 400, 300, 0, 200, 0));
    click_editor(DELETE_X, TOP_BUTTON_Y);
    EXPECT_EQ(zoom().rectangles.size(), 0u) << "nothing to delete: the count must not wrap";
    EXPECT_EQ(zoom().selected_zoom, 0);

    // The hot areas become (60, 60)-(100, 90), (150, 100)-(250, 175) and (300, 200)-(360, 245).
    // They do not overlap, so the click at (200, 120) can hit the middle one alone.
    draw_rectangle(60, 60, 100, 60);
    draw_rectangle(150, 100, 250, 100);
    draw_rectangle(300, 200, 360, 200);
    ASSERT_EQ(zoom().rectangles.size(), 3u);
    const uint32_t third_left = zoom().rectangles[2].left, third_bottom = zoom().rectangles[2].bottom;
    click_editor(200, 120);   // rectangle 1's hot area selects it
    EXPECT_EQ(zoom().selected_zoom, 1);
    click_editor(DELETE_X, TOP_BUTTON_Y);
    ASSERT_EQ(zoom().rectangles.size(), 2u);
    EXPECT_EQ(zoom().rectangles[1].left, third_left) << "the last rectangle moved down intact";
    EXPECT_EQ(zoom().rectangles[1].bottom, third_bottom);
    EXPECT_EQ(zoom().selected_zoom, 0) << "the one before the deleted one is selected";
    // Two rectangles are left, so the third one's hot area must be gone too, or a click there
    // would name an entry past the end.
    EXPECT_EQ(find_pane_button(app(), PANE_ZOOM, CMD_FIRST_ZOOM_AREA + 2), nullptr);
}

TEST_F(ZoomEditorWindowTest, TheHundredAndFirstRectangleIsRefusedBeforeItsSettingsAreAsked) {
    import(solid_jpeg("p.jpg", 400, 300, 0, 200, 0));
    fill_table(zoom(), 100);
    // A plain drag with no answer queued: the limit has to be checked before the dialog, or the
    // user would type settings that are then thrown away.
    drag(300, 250, 400, 250);
    EXPECT_EQ(zoom().rectangles.size(), 100u);
    EXPECT_EQ(prompts_of(TestPrompt::ModalDialog), 0) << "no settings asked for a rectangle that cannot be kept";
    EXPECT_EQ(last_message(), "At most 100 zoom rectangles can be drawn.");

    // fill_table leaves the selection alone, so the last entry is selected by hand. Deleting it
    // leaves 99, and the next drag lands at index 99 with left 300 - 50 = 250.
    zoom().selected_zoom = 99;
    click_editor(DELETE_X, TOP_BUTTON_Y);
    draw_rectangle(300, 250, 400, 250);
    EXPECT_EQ(zoom().rectangles.size(), 100u) << "with room again the drag adds one";
    EXPECT_EQ(zoom().rectangles[99].left, 250u);
}

TEST_F(ZoomEditorWindowTest, RectanglesStartingOutsideTheScrolledViewAreDrawnCutToIt) {
    import(solid_jpeg("large.jpg", 1000, 800, 0, 200, 0));
    switch_scale();   // 100 %: the view (40, 40)-(460, 360)
    fill_table(zoom(), 2);
    zoom().rectangles[0].left = 100, zoom().rectangles[0].top = 100, zoom().rectangles[0].right = 600,
    zoom().rectangles[0].bottom = 475;
    zoom().rectangles[1].left = 10, zoom().rectangles[1].top = 10, zoom().rectangles[1].right = 990,
    zoom().rectangles[1].bottom = 790;
    test_scroll(scroll_bar(SCROLL_ZOOM_HORIZONTAL), SCROLL_THUMB_POSITION, 300);
    test_scroll(scroll_bar(SCROLL_ZOOM_VERTICAL), SCROLL_THUMB_POSITION, 200);
    test_pump();
    ASSERT_EQ(zoom().zoom_scroll_x, 300u);
    ASSERT_EQ(zoom().zoom_scroll_y, 200u);
    // Rectangle 0 starts 160 pixels left of the view: cut at the view's edge, not wrapped.
    const Button* first = find_pane_button(app(), PANE_ZOOM, CMD_FIRST_ZOOM_AREA);
    ASSERT_NE(first, nullptr);
    // A window position is the picture position less the scroll position plus 40. The left edge is
    // 100 - 300 + 40 = -160 and is cut to 40; the right is 600 - 300 + 40 = 340 and the bottom 475
    // - 200 + 40 = 315. Scroll positions are unsigned, so the subtraction must be able to go below
    // zero.
    EXPECT_EQ(corners(first), (std::array<int, 4>{40, 40, 340, 315}));
    EXPECT_EQ(test_pixel(editor(), 339, 200), rgb(255, 0, 0)) << "its right edge";
    // Rectangle 1 passes the view on every side: drawn over the whole view, edges clipped.
    const Button* second = find_pane_button(app(), PANE_ZOOM, CMD_FIRST_ZOOM_AREA + 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(corners(second), (std::array<int, 4>{40, 40, 460, 360}));
}

TEST_F(ZoomEditorWindowTest, ScrollPositionsStayInRangeAndArriveInFull) {
    import(solid_jpeg("large.jpg", 1000, 800, 0, 200, 0));
    switch_scale();
    const WindowHandle across = scroll_bar(SCROLL_ZOOM_HORIZONTAL);
    // The position is unsigned and 3 - 58 would wrap to a huge value, so stepping back has to stop
    // at 0.
    test_scroll(across, SCROLL_THUMB_POSITION, 3);
    test_scroll(across, SCROLL_PAGE_UP);
    EXPECT_EQ(zoom().zoom_scroll_x, 0u) << "page up at 3 with a step of 58 goes to 0";
    test_scroll(across, SCROLL_PAGE_DOWN);
    EXPECT_EQ(zoom().zoom_scroll_x, 58u);
    test_scroll(across, SCROLL_THUMB_POSITION, 580);
    test_scroll(across, SCROLL_LINE_DOWN);
    EXPECT_EQ(zoom().zoom_scroll_x, 580u) << "held at the range";
    EXPECT_EQ(scroll_position(across), 580);

    // A picture 100000 pixels wide: thumb positions past 32000 and past 65535 arrive as they are.
    auto& wide = zoom().zoom_image;
    // The picture is exchanged in place for a blank one of 100000 x 20 pixels at 4 bytes, 8000000
    // bytes, still shown at 100 %. Its width, height and bytes per pixel have to match the new
    // buffer, as drawing reads by them.
    raster_release(&wide->image);
    wide->image.pixels.reset(static_cast<uint8_t*>(std::calloc(size_t{100000} * 20, 4)));
    wide->image.width = 100000;
    wide->image.height = 20;
    wide->image.bytes_per_pixel = 4;
    // The old position belongs to the old picture, and the redraw is what gives the bar its new
    // range, 100000 - 420 = 99580; writing the state alone would leave the bar as it was.
    zoom().zoom_scroll_x = 0;
    redraw_zoom_view(app());
    const WindowHandle long_bar = scroll_bar(SCROLL_ZOOM_HORIZONTAL);
    ASSERT_NE(long_bar, nullptr);
    EXPECT_EQ(scroll_maximum(long_bar), 99580);
    for (int position : {33000, 70000, 99580}) {
        test_scroll(long_bar, SCROLL_THUMB_TRACK, position);
        EXPECT_EQ(zoom().zoom_scroll_x, uint32_t(position));
    }
    // 65537 is 65536 + 1, so a position cut to 16 bits would arrive as 1.
    test_scroll(long_bar, SCROLL_THUMB_POSITION, 65537);
    EXPECT_EQ(zoom().zoom_scroll_x, 65537u);
    EXPECT_EQ(scroll_position(long_bar), 65537);
}

TEST_F(ZoomEditorWindowTest, AResizeHoldsThePositionToTheNewRangeBeforeTheBarsShowIt) {
    import(solid_jpeg("large.jpg", 1000, 800, 0, 200, 0));
    switch_scale();
    test_scroll(scroll_bar(SCROLL_ZOOM_HORIZONTAL), SCROLL_THUMB_POSITION, 580);
    test_scroll(scroll_bar(SCROLL_ZOOM_VERTICAL), SCROLL_THUMB_POSITION, 480);
    test_resize_by_user(editor(), 900, 700);   // the view becomes 820 x 620
    test_pump();
    // The ranges shrink to 1000 - 820 = 180 and 800 - 620 = 180, so the old 580 and 480 are pulled
    // back.
    EXPECT_EQ(zoom().zoom_scroll_x, 180u);
    EXPECT_EQ(zoom().zoom_scroll_y, 180u);
    EXPECT_EQ(scroll_position(scroll_bar(SCROLL_ZOOM_HORIZONTAL)), 180);
    EXPECT_EQ(scroll_maximum(scroll_bar(SCROLL_ZOOM_HORIZONTAL)), 180);
    EXPECT_EQ(scroll_position(scroll_bar(SCROLL_ZOOM_VERTICAL)), 180);
    // View pixel (819, 619) shows picture pixel (180 + 819, 180 + 619) = (999, 799). With a
    // position past 180 the view would run beyond the picture.
    EXPECT_TRUE(is_green(test_pixel(editor(), 40 + 819, 40 + 619))) << "the picture's last pixel in view";
}

TEST_F(ZoomEditorWindowTest, AFileThatGaveNoPictureSaysSoAndTakesNoDrag) {
    // The sentence is found by counting dark pixels in the rows around the view's middle, y 200.
    // The count before the import is the baseline, as the editor may have text there already.
    const int dark_before = dark_pixels(editor(), 190, 212);
    const std::string broken = (folder() / "broken.jpg").string();
    std::ofstream(broken, std::ios::binary) << "this is not a JPEG stream";
    // A BMP is not read, whatever it is called.
    const std::string bmp = (folder() / "photo.jpg").string();
    std::ofstream(bmp, std::ios::binary) << std::string("BM") + std::string(62, '\0');
    for (const std::string& path : {broken, bmp}) {
        SCOPED_TRACE(path);
        test_clear_prompts();
        import(path);
        ASSERT_EQ(prompts_of(TestPrompt::OpenFile), 1);
        EXPECT_EQ(test_prompts().front().file.owner, editor())
            << "the file dialog belongs to the editor, which stays in front with its text";
        // The import leaves an image record whose picture is missing, so a test on zoom_image
        // alone would not tell that there is nothing to draw on.
        ASSERT_NE(zoom().zoom_image, nullptr);
        EXPECT_EQ(zoom_source_picture(app()), nullptr);
        EXPECT_GT(dark_pixels(editor(), 190, 212), dark_before + 50) << "the sentence in the middle of the view";
        // Press, move and release are sent one at a time so that the state can be read while the
        // button is down. A band of 50 x 60 would otherwise be large enough to ask for settings.
        test_mouse_down(editor(), 250, 200);
        EXPECT_FALSE(zoom().zoom_drag_active);
        test_mouse_move(editor(), 300, 260);
        test_mouse_up(editor(), 300, 260);
        test_pump();
        EXPECT_EQ(prompts_of(TestPrompt::ModalDialog), 0);
        EXPECT_EQ(zoom().rectangles.size(), 0u);
    }
}

TEST_F(ZoomEditorWindowTest, DoubleClickingARectangleReopensItsSettings) {
    import(solid_jpeg("p.jpg", 400, 300, 0, 200, 0));
    draw_rectangle(100, 100, 200, 100, "4", GEOMETRIC);
    // The double click at (150, 130) below falls inside the first rectangle's area, (100,
    // 100)-(200, 175), and clear of this one, (250, 200)-(350, 275), so it has to pick the right
    // entry.
    draw_rectangle(250, 200, 350, 200);
    ASSERT_EQ(zoom().rectangles.size(), 2u);
    EXPECT_EQ(zoom().rectangles[0].frames, 4u);
    EXPECT_EQ(zoom().rectangles[0].progression, 1u);
    std::string shown_frames;
    bool shown_geometric = false;
    // Captured by reference, which works because the dialog runs and ends inside the double click
    // and pump below, while these locals live. What the dialog shows is read before the typing
    // replaces it.
    test_answer_modal_dialog([&](WindowHandle dialog) {
        shown_frames = dialog_item_text(dialog, FRAMES_FIELD);
        shown_geometric = dialog_button_checked(dialog, GEOMETRIC);
        test_type_into(dialog, FRAMES_FIELD, "7");
        test_type_into(dialog, LEVEL_FIELD, "40");
        test_click_item(dialog, LINEAR);
        test_click_item(dialog, ID_OK);
    });
    test_double_click(editor(), 150, 130);
    test_pump();
    EXPECT_EQ(shown_frames, "4");
    EXPECT_TRUE(shown_geometric);
    EXPECT_EQ(zoom().selected_zoom, 0);
    EXPECT_EQ(zoom().rectangles[0].frames, 7u);
    EXPECT_EQ(zoom().rectangles[0].progression, 0u);
    EXPECT_EQ(zoom().rectangles[0].level, 40u);
    EXPECT_EQ(zoom().rectangles[1].frames, 1u) << "the other rectangle keeps its own";
}

TEST_F(ZoomEditorWindowTest, EnterZoomFramesHoldsTypedNumbersToTheirRanges) {
    import(solid_jpeg("p.jpg", 400, 300, 0, 200, 0));
    draw_rectangle(100, 100, 200, 100);
    struct Case {
        const char *frames, *level;
        const char *shown_frames, *shown_level;   // after the typing pause
        uint16_t stored_frames;
        uint8_t stored_level;
    };
    // Frames are held to 1 to 99 and the level to 5 to 95. The second case goes over both: 250
    // becomes 99 and 300 becomes 95, in the fields as well as in the rectangle.
    const Case cases[] = {
        {"0", "3", "1", "5", 1, 5},
        {"250", "300", "99", "95", 99, 95},
        {"-4", "-1", "1", "5", 1, 5},
        {"12", "50", "12", "50", 12, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frames) + ", " + c.level);
        std::string shown_frames, shown_level;
        test_answer_modal_dialog([&](WindowHandle dialog) {
            test_type_into(dialog, FRAMES_FIELD, c.frames);
            test_type_into(dialog, LEVEL_FIELD, c.level);
            test_advance_clock(600);   // the deferred check runs once typing pauses
            shown_frames = dialog_item_text(dialog, FRAMES_FIELD);
            shown_level = dialog_item_text(dialog, LEVEL_FIELD);
            test_click_item(dialog, ID_OK);
        });
        test_double_click(editor(), 150, 130);
        test_pump();
        EXPECT_EQ(shown_frames, c.shown_frames);
        EXPECT_EQ(shown_level, c.shown_level);
        EXPECT_EQ(zoom().rectangles[0].frames, c.stored_frames);
        EXPECT_EQ(zoom().rectangles[0].level, c.stored_level);
    }
}

// No correction is silent: the note beside each field names its range, a number held to it says
// so, and OK right after such a number (or after text that is no number) shows what would be
// stored and waits for a second OK.
TEST_F(ZoomEditorWindowTest, EnterZoomFramesShowsWhatWillBeStoredBeforeOkTakesIt) {
    import(solid_jpeg("p.jpg", 400, 300, 0, 200, 0));
    struct Case {
        const char *frames, *level;
        bool open_after_first_ok;
        const char *shown_frames, *frames_note, *shown_level, *level_note;
        uint16_t stored_frames;
        uint8_t stored_level;
    };
    // In the first case 150 is held to 99 and its note says so, while 40 is in range and its note
    // stays plain. Text such as abc is no number to hold, so 1 is shown with a plain note. The
    // last case needs no correction and closes on the first OK, which leaves the shown strings
    // empty.
    const Case cases[] = {
        {"150", "40", true, "99", "held to 99 (1\u201399)", "40", "5\u201395", 99, 40},
        {"12", "300", true, "12", "1\u201399", "95", "held to 95 (5\u201395)", 12, 95},
        {"abc", "40", true, "1", "1\u201399", "40", "5\u201395", 1, 40},
        {"12", "40", false, "", "", "", "", 12, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frames) + ", " + c.level);
        bool open_after_first_ok = false;
        std::string shown_frames, frames_note, shown_level, level_note, first_notes;
        test_answer_modal_dialog([&](WindowHandle dialog) {
            first_notes = dialog_item_text(dialog, zoom_frames_ids::FIELD_NOTE) + " " +
                          dialog_item_text(dialog, zoom_frames_ids::LEVEL_NOTE);
            test_type_into(dialog, FRAMES_FIELD, c.frames);
            test_type_into(dialog, LEVEL_FIELD, c.level);
            // The clock is not advanced here, so the deferred check has not run and OK itself has
            // to find the value out of range.
            test_click_item(dialog, ID_OK);                                      // before the typing pause ends
            open_after_first_ok = app()->dialogs.zoom_frames_dialog == dialog;   // OK ends it at once otherwise
            // The dialog has ended by now, so its fields can no longer be read and no second OK is
            // due.
            if (!open_after_first_ok) return;
            shown_frames = dialog_item_text(dialog, FRAMES_FIELD);
            frames_note = dialog_item_text(dialog, zoom_frames_ids::FIELD_NOTE);
            shown_level = dialog_item_text(dialog, LEVEL_FIELD);
            level_note = dialog_item_text(dialog, zoom_frames_ids::LEVEL_NOTE);
            test_click_item(dialog, ID_OK);
        });
        drag(100, 100, 200, 100);
        EXPECT_EQ(first_notes, "1\u201399 5\u201395");
        EXPECT_EQ(open_after_first_ok, c.open_after_first_ok);
        EXPECT_EQ(shown_frames, c.shown_frames);
        EXPECT_EQ(frames_note, c.frames_note);
        EXPECT_EQ(shown_level, c.shown_level);
        EXPECT_EQ(level_note, c.level_note);
        ASSERT_EQ(zoom().rectangles.size(), 1u) << "the second OK takes the values shown";
        EXPECT_EQ(zoom().rectangles[0].frames, c.stored_frames);
        EXPECT_EQ(zoom().rectangles[0].level, c.stored_level);
        // Removes this round's rectangle, so that the size of 1 holds in the next round too.
        click_editor(DELETE_X, TOP_BUTTON_Y);
    }
}

TEST_F(ZoomEditorWindowTest, CancelAndTheCloseBoxDiscardTheRectanglesAndTheWindowReopensWhereItWasMoved) {
    import(solid_jpeg("p.jpg", 400, 300, 0, 200, 0));
    draw_rectangle(100, 100, 200, 100);
    move_window(editor(), 300, 250, ZOOM_CLIENT_WIDTH, ZOOM_CLIENT_HEIGHT);
    test_pump();
    const Rect moved = window_rect(editor());
    // The Cancel button closes without a question although a rectangle exists; the close box
    // further down asks, and needs its answer queued first.
    click_editor(CANCEL_X, BOTTOM_BUTTON_Y);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(frame_total(doc(), MEDIA_ANIMATION), 0) << "Cancel adds nothing";
    EXPECT_EQ(find_pane_button(app(), PANE_ZOOM, CMD_ZOOM_OK), nullptr) << "the window's records went with it";

    open_through_add_frame();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(window_rect(editor()).left, moved.left);
    EXPECT_EQ(window_rect(editor()).top, moved.top);
    EXPECT_EQ(zoom().rectangles.size(), 0u) << "a new opening starts without rectangles";
    EXPECT_EQ(zoom().zoom_image, nullptr) << "and without a picture";

    import(solid_jpeg("p.jpg", 400, 300, 0, 200, 0));
    draw_rectangle(100, 100, 200, 100);
    // Kept because editor() returns null once the window has closed, and the handle is needed to
    // see that the window itself is gone.
    const WindowHandle window = editor();
    test_answer_message_box(ANSWER_DISCARD);
    send_message(window, MSG_CLOSE, 0, 0);
    test_pump();
    EXPECT_FALSE(is_window(window));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(frame_total(doc(), MEDIA_ANIMATION), 0);
}

// The close box asks before rectangles that were never made into frames go, with the question
// the hotlink editor asks: Keep makes them as OK does, Discard lets them go, Cancel (and Escape)
// leaves the editor as it was.
TEST_F(ZoomEditorWindowTest, TheCloseBoxAsksBeforeRectanglesNotMadeYetGo) {
    import(solid_jpeg("p.jpg", 400, 300, 0, 200, 0));
    test_clear_prompts();
    send_message(editor(), MSG_CLOSE, 0, 0);
    test_pump();
    EXPECT_EQ(editor(), nullptr) << "a picture without rectangles holds nothing to lose";
    EXPECT_TRUE(test_prompts().empty());

    open_through_add_frame();
    import(solid_jpeg("p.jpg", 400, 300, 0, 200, 0));
    draw_rectangle(100, 100, 200, 100);
    draw_rectangle(250, 200, 350, 200);
    for (const int answer : {0, int(ANSWER_CANCEL)}) {   // 0: nothing queued, as Escape
        SCOPED_TRACE(answer);
        test_clear_prompts();
        if (answer) test_answer_message_box(answer);
        send_message(editor(), MSG_CLOSE, 0, 0);
        test_pump();
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(zoom().rectangles.size(), 2u);
        ASSERT_EQ(test_prompts().size(), 1u);
        EXPECT_EQ(test_prompts()[0].box_kind, MESSAGE_BOX_KEEP_DISCARD_CANCEL);
        EXPECT_EQ(test_prompts()[0].text,
                  "The Zoom Sequence Editor holds changes that are not in the project yet.\n\nKeep them in the "
                  "project, or discard them?");
    }

    // Keep, then Cancel in the size question: nothing was made, so the editor stays.
    test_answer_message_box(ANSWER_KEEP);
    // No size answer is queued here, and the dialog left unanswered counts as Cancel.
    send_message(editor(), MSG_CLOSE, 0, 0);
    test_pump();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(frame_total(doc(), MEDIA_ANIMATION), 0);

    test_answer_message_box(ANSWER_KEEP);
    // The size question follows Keep, so both answers must be waiting before the close is sent.
    answer_sizes(ARBITRARY, "40", "30");
    const WindowHandle window = editor();
    send_message(window, MSG_CLOSE, 0, 0);
    test_pump();
    EXPECT_FALSE(is_window(window));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(frame_total(doc(), MEDIA_ANIMATION), 6) << "two tracks of three images, as OK makes them";
}

TEST_F(ZoomEditorWindowTest, WhileAGenerationRunsTheEditorTakesNoInputAndClosingStopsTheRun) {
    // A run hands the toolkit a turn after every image, where these could arrive; the run reads
    // the picture and the rectangles and appends to the project at its end.
    import(solid_jpeg("p.jpg", 400, 300, 0, 200, 0));
    draw_rectangle(100, 100, 200, 100);
    test_clear_prompts();
    // The flag is set by hand in place of a real run, which puts the editor in the state such a
    // turn would find it in.
    zoom().zoom_generating = true;
    click_editor(OK_X, BOTTOM_BUTTON_Y);
    click_editor(IMPORT_X, TOP_BUTTON_Y);
    click_editor(DELETE_X, TOP_BUTTON_Y);
    drag(250, 200, 350, 200);
    EXPECT_TRUE(test_prompts().empty()) << "no dialog, no file dialog";
    EXPECT_EQ(zoom().rectangles.size(), 1u);
    EXPECT_NE(zoom_source_picture(app()), nullptr);

    send_message(editor(), MSG_CLOSE, 0, 0);
    test_pump();
    ASSERT_NE(editor(), nullptr) << "the close box stops the run and leaves the editor";
    EXPECT_TRUE(zoom().zoom_stop_requested);

    // Cleared before the next trigger, so that a true value afterwards comes from that trigger and
    // not from the one before.
    zoom().zoom_stop_requested = false;
    new_project(app());   // the project the run would append to goes
    EXPECT_TRUE(zoom().zoom_stop_requested);
    zoom().zoom_stop_requested = false;
    const std::string other = (folder() / "other.zpk").string();
    ASSERT_EQ(project_save(doc(), other.c_str()), 0);
    EXPECT_TRUE(load_project(app(), other)) << "Open takes it away as well";
    EXPECT_TRUE(zoom().zoom_stop_requested);

    const WindowHandle window = editor();
    // Destroying the window now would take the picture from under the run, so the request is noted
    // and the close waits for the run to end.
    app()->ops.close_zoom_editor(app(), true);   // as quitting does
    EXPECT_TRUE(is_window(window)) << "closed only once the run has ended";
    EXPECT_NE(zoom_source_picture(app()), nullptr) << "the picture the run reads stays";
    EXPECT_TRUE(zoom().zoom_close_requested);
    // No real run will end to clear this, and with the flag still set the close in TearDown would
    // be put off again.
    zoom().zoom_generating = false;
}

}   // namespace
