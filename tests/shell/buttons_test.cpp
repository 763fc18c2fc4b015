// The Button list and the mouse protocol, through the main window.
#include <gtest/gtest.h>

#include "platform/scroll_bar.h"
#include "shell/button_input.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "tests/shell/recording_operations.h"
#include "tests/shell/shell_fixture.h"

namespace {

using ButtonsTest = ShellTest;

constexpr uint32_t SPARE_ID = 600;   // no window uses it

// Counts records of every kind and pane, so a push button and a hot area under one id give 2.
size_t count_id(AppState* app, uint32_t id) {
    size_t n = 0;
    for (const Button& b : app->buttons) n += b.command_id == id;
    return n;
}

TEST_F(ButtonsTest, AddingAgainUpdatesTheOneRecordInPlace) {
    start();
    ASSERT_EQ(add_button(app(), PANE_MAIN, SPARE_ID, 10, 300, 100, 330, "One"), 0);
    ASSERT_EQ(add_button(app(), PANE_MAIN, SPARE_ID, 20, 310, 110, 340, "Two"), 0);
    EXPECT_EQ(count_id(app(), SPARE_ID), 1u);
    const Button* b = find_button(app(), SPARE_ID);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->left, 20);
    EXPECT_EQ(b->bottom, 340);
    EXPECT_EQ(b->label, "Two");
    // A null label is stored as an empty one and replaces "Two" instead of leaving it.
    ASSERT_EQ(add_button(app(), PANE_MAIN, SPARE_ID, 20, 310, 110, 340, nullptr), 0);
    EXPECT_EQ(find_button(app(), SPARE_ID)->label, "");

    Button* area = add_hot_area(app(), PANE_MAIN, SPARE_ID + 1, 0, 0, 5, 5);
    ASSERT_NE(area, nullptr);
    area->data = 77;
    // The same address comes back and data keeps its 77, while the rectangle changes. Code holding
    // extra data in a hot area can therefore add it again to move it.
    EXPECT_EQ(add_hot_area(app(), PANE_MAIN, SPARE_ID + 1, 1, 1, 6, 6), area);
    EXPECT_EQ(area->data, 77u);
    EXPECT_EQ(area->right, 6);
}

// Adding updates in place only within one kind: the hot area does not replace the push button with
// the same id. Removal goes by id alone and takes both.
TEST_F(ButtonsTest, PushButtonAndHotAreaShareAnIdUntilRemovedTogether) {
    start();
    add_button(app(), PANE_MAIN, SPARE_ID, 10, 300, 100, 330, "Push");
    add_hot_area(app(), PANE_MAIN, SPARE_ID, 10, 300, 100, 330);
    EXPECT_EQ(count_id(app(), SPARE_ID), 2u);
    EXPECT_EQ(find_button(app(), SPARE_ID)->kind, BUTTON_HOT_AREA) << "the newest comes first";
    remove_buttons(app(), SPARE_ID, SPARE_ID);
    EXPECT_EQ(count_id(app(), SPARE_ID), 0u);
}

TEST_F(ButtonsTest, RemoveTakesTheInclusiveRangeOnly) {
    start();
    for (uint32_t id = SPARE_ID; id < SPARE_ID + 4; ++id) add_hot_area(app(), PANE_MAIN, id, 0, 0, 1, 1);
    // Counted with the four new records in place, next to those the window made itself, so the
    // reversed range is shown to remove nothing at all.
    const size_t before = app()->buttons.size();
    remove_buttons(app(), SPARE_ID + 3, SPARE_ID);   // first above last: nothing
    EXPECT_EQ(app()->buttons.size(), before);
    remove_buttons(app(), SPARE_ID + 1, SPARE_ID + 2);
    EXPECT_EQ(count_id(app(), SPARE_ID), 1u);
    EXPECT_EQ(count_id(app(), SPARE_ID + 1), 0u);
    EXPECT_EQ(count_id(app(), SPARE_ID + 2), 0u);
    EXPECT_EQ(count_id(app(), SPARE_ID + 3), 1u);
    remove_all_buttons(app());
    EXPECT_TRUE(app()->buttons.empty());
}

// The pixels of a rectangle of the main window.
std::vector<ColourRef> grab(WindowHandle w, int left, int top, int right, int bottom) {
    // Pixels are stored row by row, with right and bottom excluded, so the pixel at column x and
    // row y of the rectangle has index y * (right - left) + x. difference_box relies on this
    // order.
    std::vector<ColourRef> out;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) out.push_back(test_pixel(w, x, y));
    return out;
}

// Bounding box of the pixels where two grabs of one rectangle differ, in its own coordinates.
Rect difference_box(const std::vector<ColourRef>& a, const std::vector<ColourRef>& b, int width) {
    // Starts inside out, so the first differing pixel sets all four sides. Equal grabs leave right
    // at -1, which callers can test. Both grabs must have the same size, because b is read with
    // a's indexes.
    Rect box{1 << 20, 1 << 20, -1, -1};
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        // With a width of 80, index 165 is column 5 of row 2. The box stores x + 1 and y + 1, so
        // its right and bottom are exclusive.
        const int x = int(i) % width, y = int(i) / width;
        box =
            Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
    return box;
}

TEST_F(ButtonsTest, CaptionIsCentredAndSinksTwoPixelsWhenPressed) {
    start();
    Pane* pane = main_pane();
    WindowHandle w = main_window();
    const int l = 300, t = 300, r = 380, b = 330;
    Rect boxes[2];
    for (bool pressed : {false, true}) {
        // The empty button is drawn in the same pressed state first, so the comparison leaves only
        // the caption's pixels and not the change of the face itself.
        draw_button(pane, l, t, r, b, "", pressed);
        const auto face = grab(w, l, t, r, b);
        draw_button(pane, l, t, r, b, "H", pressed);
        const auto text = grab(w, l, t, r, b);
        boxes[pressed] = difference_box(face, text, r - l);
        ASSERT_GE(boxes[pressed].right, 0) << "no caption drawn";
    }
    EXPECT_EQ(boxes[1].left, boxes[0].left + 2);
    EXPECT_EQ(boxes[1].top, boxes[0].top + 2);
    // Centred: the glyph box starts at (width - text width) / 2 and (height - 9) / 2.
    EXPECT_NEAR(boxes[0].left + boxes[0].right, r - l, 3);
    // For this button of height 30 the caption starts at row (30 - 9) / 2 = 10. Across, left +
    // right comes near the width of 80 when both margins match; the 3 allows for rounding and for
    // blank columns in the glyph.
    EXPECT_EQ(boxes[0].top, (b - t - 9) / 2);
}

TEST_F(ButtonsTest, CaptionWiderThanItsButtonStartsLeftOfIt) {
    start();
    // The grab ends just before column 300, where the button begins, so a difference can come only
    // from caption pixels left of the face.
    const auto before = grab(main_window(), 200, 300, 300, 320);
    draw_button(main_pane(), 300, 300, 330, 320, "A caption far wider than the face", false);
    const auto after = grab(main_window(), 200, 300, 300, 320);
    EXPECT_NE(before, after);
}

TEST_F(ButtonsTest, ReleasingFarFromAPressedToolbarButtonStillRunsIt) {
    start();
    WindowHandle w = main_window();
    const auto released = grab(w, 166, 10, 281, 45);
    test_mouse_down(w, 200, 20);   // "Open"
    EXPECT_NE(grab(w, 166, 10, 281, 45), released) << "drawn pressed";
    EXPECT_EQ(find_button(app(), CMD_OPEN)->pressed, 1);
    // Pressing alone must not run the command; the prompt may appear only after the release.
    EXPECT_TRUE(test_prompts().empty());
    test_mouse_move(w, 10, 390);
    test_mouse_up(w, 10, 390);
    ASSERT_EQ(test_prompts().size(), 1u);
    EXPECT_EQ(test_prompts()[0].kind, TestPrompt::OpenFile);
    EXPECT_EQ(find_button(app(), CMD_OPEN)->pressed, 0);
    EXPECT_EQ(grab(w, 166, 10, 281, 45), released) << "drawn released again";
    EXPECT_EQ(capture_window(), nullptr);

    // The reverse case: the press decides which button runs, so a release over "Open" after a
    // press on empty body adds no prompt.
    test_mouse_down(w, 300, 300);   // nothing there
    test_mouse_up(w, 200, 20);
    EXPECT_EQ(test_prompts().size(), 1u);
}

TEST_F(ButtonsTest, RecordsOfAnotherWindowAreNeverHitFromTheMainWindow) {
    // A tab hot area over empty body: the main window's own selects the tab, the hotlink
    // editor's and the zoom editor's are passed by.
    for (uint32_t pane_index : {PANE_HOTLINK, PANE_ZOOM, PANE_MAIN}) {
        // Each pane gets a fresh window, because the click may change the current tab and the hot
        // area would otherwise stay for the next round.
        start();
        add_hot_area(app(), pane_index, CMD_FIRST_TAB + 2, 300, 200, 350, 250);
        test_mouse_move(main_window(), 320, 220);
        EXPECT_EQ(test_current_cursor(), pane_index == PANE_MAIN ? app()->link_cursor : app()->arrow_cursor);
        test_click(main_window(), 320, 220);
        EXPECT_EQ(app()->current_tab, pane_index == PANE_MAIN ? 2u : 0u) << pane_index;
        stop();
    }
}

TEST_F(ButtonsTest, PointingCursorShowsOverButtonsAndEdgesCount) {
    start();
    // Both edges belong to the button: "New" answers from 20 to 134 across, and 135 is the first
    // column outside.
    struct Case {
        int x, y;
        bool over;
    } cases[] = {
        {20, 10, true},    // "New" top-left corner
        {134, 44, true},   // its bottom-right corner
        {135, 44, false}, {60, tab_y(4), true}, {400, 300, false},
    };
    for (const Case& c : cases) {
        test_mouse_move(main_window(), c.x, c.y);
        EXPECT_EQ(test_current_cursor(), c.over ? app()->link_cursor : app()->arrow_cursor) << c.x << "," << c.y;
    }
}

TEST_F(ButtonsTest, ScrollBarIsCreatedMovedOnlyWhenChangedAndDestroyedWithItsRecord) {
    start("", recording_operations());
    ASSERT_EQ(set_scroll_bar(app(), PANE_MAIN, SCROLL_GRID_COLUMNS, 130, 380, 200, 3, 0, 10, false), 0);
    Button* bar = find_button(app(), SCROLL_GRID_COLUMNS);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->kind, BUTTON_SCROLL_BAR);
    // For a scroll bar, right holds its length and bottom stays 0; they are not edges, or right
    // would be 130 + 200 = 330.
    EXPECT_EQ(bar->right, 200);
    EXPECT_EQ(bar->bottom, 0);
    WindowHandle window = bar->scroll_window;
    ASSERT_TRUE(is_scroll_bar(window));
    EXPECT_EQ(client_rect(window).right, 200);
    EXPECT_EQ(client_rect(window).bottom, 14);
    EXPECT_EQ(scroll_maximum(window), 10);
    EXPECT_EQ(scroll_position(window), 3);

    set_scroll_bar(app(), PANE_MAIN, SCROLL_GRID_COLUMNS, 130, 380, 250, 4, 0, 10, false);
    // The length and position changed, yet the window is the same one: an existing bar is
    // adjusted, not created again.
    EXPECT_EQ(find_button(app(), SCROLL_GRID_COLUMNS)->scroll_window, window);
    EXPECT_EQ(client_rect(window).right, 250);
    EXPECT_EQ(scroll_position(window), 4);
    EXPECT_EQ(count_id(app(), SCROLL_GRID_COLUMNS), 1u);

    set_scroll_bar(app(), PANE_MAIN, SCROLL_GRID_TRACKS, 580, 70, 300, 0, 0, 5, true);
    WindowHandle vertical = find_button(app(), SCROLL_GRID_TRACKS)->scroll_window;
    // A vertical bar swaps the two sizes: the length of 300 runs down, and the thickness stays 14.
    EXPECT_EQ(client_rect(vertical).right, 14);
    EXPECT_EQ(client_rect(vertical).bottom, 300);

    // Using a bar reaches the owner of the bar's id, through the main window's procedure.
    test_scroll(window, SCROLL_LINE_DOWN);
    // The dragged position 4 arrives as it is, whereas the line click on the other bar, which
    // stood at 4, arrives as 5.
    test_scroll(vertical, SCROLL_THUMB_TRACK, 4);
    // The line click ends with the end-of-scroll code, as the user lets go of the bar.
    EXPECT_EQ(recorded().calls, (std::vector<std::string>{"scroll_grid_columns 1 5", "scroll_grid_columns 8 0",
                                                          "scroll_grid_tracks 5 4"}));

    // A bar never takes a click meant for the window.
    EXPECT_EQ(button_at(app(), PANE_MAIN, 135, 380), nullptr);

    // The range is inclusive and must run upwards, since a first id above the last removes
    // nothing. The handles were saved earlier because the records that held them are gone
    // afterwards.
    remove_buttons(app(), SCROLL_GRID_COLUMNS, SCROLL_GRID_TRACKS);
    EXPECT_FALSE(is_window(window));
    EXPECT_FALSE(is_window(vertical));
}

TEST_F(ButtonsTest, RouteScrollHandsZoomBarsToTheZoomViewAndIgnoresOthers) {
    start("", recording_operations());
    // The records are made by hand and never added to the list, so routing depends on the record
    // passed in. 97 is neither zoom bar and must leave no call behind.
    for (uint32_t id : {uint32_t(SCROLL_ZOOM_HORIZONTAL), uint32_t(SCROLL_ZOOM_VERTICAL), 97u}) {
        Button bar;
        bar.kind = BUTTON_SCROLL_BAR;
        bar.command_id = id;
        route_scroll(app(), main_pane(), &bar, SCROLL_PAGE_UP, 7);
    }
    EXPECT_EQ(recorded().calls, (std::vector<std::string>{"scroll_zoom_view 92 2007", "scroll_zoom_view 93 2007"}));
}

TEST_F(ButtonsTest, NullRecordsAreRefused) {
    start();
    // A null record gives 1, where calls such as add_button return 0 for success.
    EXPECT_EQ(press_button(app(), nullptr), 1);
}

}   // namespace
