// The main window: tabs, panels, screenshots, size limits and paints while sizing.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/media.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/main_window.h"
#include "tests/shell/recording_operations.h"
#include "tests/shell/shell_fixture.h"

namespace {

using MainWindowTest = ShellTest;

// Used for the screenshot file names; the position must match the tab number.
constexpr const char* TAB_NAMES[] = {"thumbnail", "animation", "panorama", "audio", "video", "composite"};

// Returns the pixels row by row, with right and bottom excluded. Two grabs of the same rectangle
// can therefore be compared as whole vectors, and one differing pixel makes them unequal.
std::vector<ColourRef> grab(WindowHandle w, int left, int top, int right, int bottom) {
    std::vector<ColourRef> out;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) out.push_back(test_pixel(w, x, y));
    return out;
}

// The sentence of the tabs without function is written in white from (200, 144).
int white_pixels_of_sentence(WindowHandle w) {
    // Each comparison yields 0 or 1 and is added up, giving the number of pure white pixels in the
    // rectangle.
    int n = 0;
    for (ColourRef c : grab(w, 200, 144, 560, 164)) n += c == rgb(255, 255, 255);
    return n;
}

bool has(AppState* app, uint32_t id) { return find_button(app, id) != nullptr; }

// Walks through all six tabs and checks the records each one leaves, along with what is drawn. The
// column images are collected for a comparison at the end, once each tab has been seen selected.
TEST_F(MainWindowTest, EveryTabIsSelectedByMouseAndShowsItsPanel) {
    start();
    WindowHandle w = main_window();
    const std::filesystem::path shots = SHELL_SCREENSHOT_DIR;
    std::filesystem::create_directories(shots);
    std::vector<std::vector<ColourRef>> tab_column;
    for (int tab = 0; tab < 6; ++tab) {
        test_click(w, tab_x(), tab_y(tab));
        // Lets the pending paint run, so that the screenshot and the pixels below show the new
        // tab.
        test_pump();
        EXPECT_EQ(app()->current_tab, uint32_t(tab));
        const auto file = shots / ("main_tab_" + std::to_string(tab) + "_" + TAB_NAMES[tab] + ".png");
        EXPECT_TRUE(test_save_png(w, file.string())) << file;
        // The column starts at y 69 and holds six tabs of 34 pixels, so it ends at 273.
        tab_column.push_back(grab(w, 2, 69, 120, 69 + 34 * 6));

        for (uint32_t id : {16u, 17u, 18u, 19u}) EXPECT_TRUE(has(app(), id)) << id;
        for (uint32_t t = 0; t < 6; ++t) EXPECT_TRUE(has(app(), CMD_FIRST_TAB + t)) << t;
        EXPECT_EQ(has(app(), CMD_OPEN_THUMBNAIL) && has(app(), CMD_DELETE_THUMBNAIL) && has(app(), CMD_IMAGE_EFFECTS),
                  tab == 0);
        EXPECT_EQ(has(app(), CMD_ADD_FRAME) && has(app(), CMD_DELETE_FRAME) && has(app(), CMD_ANIMATION_OPTIONS),
                  tab == 1);
        EXPECT_FALSE(has(app(), CMD_TRANSITION_OPTIONS)) << "an empty project has no transition";
        // Tabs 2 to 4 show only the sentence. The threshold of 100 white pixels tells written text
        // from a few stray ones without tying the test to exact glyph shapes.
        const bool sentence = tab >= 2 && tab <= 4;
        EXPECT_EQ(white_pixels_of_sentence(w) > 100, sentence) << tab;
        if (sentence) {
            // Four toolbar buttons, ids 16 to 19, and six tabs make 10.
            EXPECT_EQ(app()->buttons.size(), 10u) << "toolbar and tabs only";
        }
    }
    // Each selection draws the tab column differently.
    for (size_t a = 0; a < tab_column.size(); ++a)
        for (size_t b = a + 1; b < tab_column.size(); ++b) EXPECT_NE(tab_column[a], tab_column[b]) << a << b;
}

TEST_F(MainWindowTest, AnotherTabRemovesThePanelsButtonsTheSameTabOnlyRedraws) {
    start("", recording_operations());
    // A record of another pane with an id outside the panel's range; it has to survive both clicks
    // below.
    add_hot_area(app(), PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA, 0, 0, 10, 10);

    test_click(main_window(), tab_x(), tab_y(0));
    EXPECT_TRUE(has(app(), CMD_OPEN_THUMBNAIL));
    EXPECT_TRUE(has(app(), CMD_FIRST_HOTLINK_AREA)) << "nothing removed outside the panel's own range";
    EXPECT_EQ(recorded().calls, std::vector<std::string>{"draw_thumbnail_panel 1 0"});

    // Cleared so that the second comparison holds only the drawing caused by changing to tab 1.
    recorded().calls.clear();
    test_click(main_window(), tab_x(), tab_y(1));
    EXPECT_FALSE(has(app(), CMD_OPEN_THUMBNAIL));
    EXPECT_TRUE(has(app(), CMD_FIRST_HOTLINK_AREA)) << "an open editor keeps its records";
    EXPECT_TRUE(has(app(), CMD_ADD_FRAME));
    EXPECT_EQ(recorded().calls, std::vector<std::string>{"draw_frame_grid 1 0"});
}

void give_thumbnail(Document* doc) {
    const uint8_t bytes[] = {1, 2, 3};
    ASSERT_EQ(thumbnail_set_data(doc, bytes, sizeof bytes, THUMB_JPEG), 0);
}

// Stores one frame in the document's animation media, where fetching the transition condition can
// find it. A result of 0 means that the image was added.
void give_frame(Document* doc) {
    const uint8_t bytes[] = {0xFF, 0xD8, 0xFF, 0xD9};
    ASSERT_EQ(media_add_image(doc, MEDIA_JPEG_FRAMES, nullptr, bytes, sizeof bytes, MEDIA_ANIMATION, 0), 0);
}

// Tries all four combinations, since one that has only a thumbnail or only frames must not show
// the button. The composite panel itself is drawn in each case.
TEST_F(MainWindowTest, TransitionOptionsNeedsBothThumbnailAndFrames) {
    struct Case {
        bool thumbnail, frames;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        start("", recording_operations());
        if (c.thumbnail) give_thumbnail(app()->document.get());
        if (c.frames) give_frame(app()->document.get());
        test_click(main_window(), tab_x(), tab_y(5));
        const Button* b = find_button(app(), CMD_TRANSITION_OPTIONS);
        EXPECT_EQ(b != nullptr, c.thumbnail && c.frames) << c.thumbnail << c.frames;
        if (b) {
            // The button is placed from the right edge: at a width of 600 it runs from 450 to 564.
            EXPECT_EQ(b->left, 600 - 150);
            EXPECT_EQ(b->right, 600 - 36);
            EXPECT_EQ(b->label, "Transition Options");
        }
        // Checked first because back() on an empty vector is undefined.
        ASSERT_FALSE(recorded().calls.empty());
        EXPECT_EQ(recorded().calls.back(), "draw_composite_panel 0 0");
        stop();
    }
}

// The button's place and its presence are both worked out anew on redraw, so a change of width
// moves it and a lost condition removes it.
TEST_F(MainWindowTest, TransitionOptionsFollowsTheWindowWidthAndLeavesWithItsCondition) {
    start();
    give_thumbnail(app()->document.get());
    give_frame(app()->document.get());
    test_click(main_window(), tab_x(), tab_y(5));
    test_resize_by_user(main_window(), 800, 400);
    test_pump();
    EXPECT_FALSE(app()->sizing_in_progress);
    EXPECT_EQ(main_pane()->width, 800u);
    const Button* b = find_button(app(), CMD_TRANSITION_OPTIONS);
    ASSERT_NE(b, nullptr);
    // At a width of 800 the left edge moves from 450 to 650, keeping its distance of 150 from the
    // right.
    EXPECT_EQ(b->left, 800 - 150);
    // A project without a thumbnail arrives while the tab stays: no invisible button is left.
    app()->document->thumbnail.reset();
    // Called directly, with no change of tab, so the redraw alone has to drop the record.
    redraw_main_window(app());
    EXPECT_FALSE(has(app(), CMD_TRANSITION_OPTIONS));
}

TEST_F(MainWindowTest, WindowCannotBeSizedBelowItsMinimum) {
    start();
    MinMaxInfo limits;
    // The address of the structure travels in the integer parameter, and the window writes its
    // limits there before the call returns.
    send_message(main_window(), MSG_MIN_MAX_INFO, 0, reinterpret_cast<intptr_t>(&limits));
    EXPECT_EQ(limits.min_track_width, 600);
    EXPECT_EQ(limits.min_track_height, 350);
    // A drag to 300 by 200 ends at 600 by 350, and the pane's stored size must follow the size
    // really reached.
    test_resize_by_user(main_window(), 300, 200);
    test_pump();
    const Rect client = client_rect(main_window());
    EXPECT_EQ(client.right, 600);
    EXPECT_EQ(client.bottom, 350);
    EXPECT_EQ(main_pane()->height, 350u);
}

TEST_F(MainWindowTest, PaintsWhileSizingDrawOnlyTheBandsThenTheWholeWindowAgain) {
    start();
    WindowHandle w = main_window();
    // The reference image, taken before sizing starts; the last check wants exactly these pixels
    // back.
    const auto tabs = grab(w, 2, 69, 120, 271);
    send_message(w, MSG_ENTER_SIZE_MOVE, 0, 0);
    EXPECT_TRUE(app()->sizing_in_progress);
    // Forces a paint while the sizing flag is set, which is when the tab column is left out.
    invalidate_window(w, nullptr, false);
    test_pump();
    EXPECT_NE(grab(w, 2, 69, 120, 271), tabs) << "the tab column is not drawn while sizing";
    // The test does not invalidate the window again, so ending the sizing must itself ask for the
    // full repaint that the next pump carries out.
    send_message(w, MSG_EXIT_SIZE_MOVE, 0, 0);
    EXPECT_FALSE(app()->sizing_in_progress);
    test_pump();
    EXPECT_EQ(grab(w, 2, 69, 120, 271), tabs);
}

TEST_F(MainWindowTest, DrawingWithoutAContextReportsIt) {
    start();
    // A default-made pane has no drawing context. Both functions have to notice that before
    // drawing and return 3.
    Pane detached;
    EXPECT_EQ(draw_main_frame(app(), &detached), 3);
    EXPECT_EQ(draw_panel(app(), &detached), 3);
}

}   // namespace
