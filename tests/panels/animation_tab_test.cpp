// The Animation tab as a user works it: Add Frame, the grid, dragging, Animation Options, Delete.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/animation_settings.h"
#include "model/document.h"
#include "model/file_read.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "model/project_file.h"
#include "panels/animation_option_values.h"
#include "panels/connect_panels.h"
#include "panels/frame_grid.h"
#include "platform/common_dialogs.h"
#include "platform/dialog.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "resources/dialogs/animation_options_ids.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "test_images.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/drag.h"
#include "tests/support/main_window_buttons.h"
#include "tests/support/project_bytes.h"

namespace {

using namespace animation_options_ids;

// Works the tab through simulated clicks, keys and drops on the main window, then reads the
// results from the document, the raster cache and the grid state. A test calls start_tool before
// anything else, except where it has to start the tool with a project of its own.
class AnimationTabTest : public ShellTest {
protected:
    // The panels are connected before start, which takes the operations. The manual clock makes
    // time pass by test_advance_clock alone, and the last click brings the Animation tab forward,
    // where the buttons and cells used by the tests are.
    void start_tool() {
        ToolOperations ops;
        connect_panels(ops);
        start("", ops);
        test_use_manual_clock(1000);
        test_click(main_window(), tab_x(), tab_y(1));
    }
    // JPEG files of 40 + i × 10 by 30 pixels.
    std::vector<std::string> jpegs(int count) {
        std::vector<std::string> paths;
        // The widths 40, 50, 60 and so on identify the frames after a move or a delete. A second
        // call writes the same names again from f0.jpg on.
        for (int i = 0; i < count; ++i)
            paths.push_back(
                write_jpeg((folder() / ("f" + std::to_string(i) + ".jpg")).string(), 40 + 10 * i, 30, 0, 128, 255));
        return paths;
    }
    void add_frames(const std::vector<std::string>& paths) {
        // Both answers are queued ahead of the click, because the file dialog and the modal dialog
        // run inside it and would find no answer afterwards.
        test_answer_modal_dialog([](WindowHandle dialog) { test_click_item(dialog, ID_OK); });
        test_answer_open_file(paths);
        test_click(main_window(), ADD_FRAME_X, PANEL_BUTTON_Y);
        test_pump();
    }
    Document* doc() { return app()->document.get(); }
    // Returns the cached pictures' widths in frame order, whatever order the cache holds them in.
    // The first pass sizes the list to the highest index plus one, the second fills it in. A frame
    // with no cache entry below that index shows up as width 0.
    std::vector<uint32_t> frame_widths() {
        std::vector<uint32_t> widths;
        for (const RasterCacheEntry& e : app()->raster_cache)
            if (e.media_id == MEDIA_ANIMATION) widths.resize(std::max<size_t>(widths.size(), e.index + 1));
        for (const RasterCacheEntry& e : app()->raster_cache)
            if (e.media_id == MEDIA_ANIMATION) widths[e.index] = e.image.width;
        return widths;
    }
    const Button* cell(uint32_t frame) {
        // A cell's command id is the first cell's id plus the frame number. A missing cell fails
        // the test but does not stop it, so a caller that goes on to read the cell has to check
        // for null itself.
        const Button* b = find_button(app(), CMD_FIRST_FRAME_CELL + frame);
        EXPECT_NE(b, nullptr) << "frame " << frame << " has no cell";
        return b;
    }
};

TEST(GridGeometry, ColumnsCellsAndVisibleCounts) {
    struct Case {
        uint32_t frames, tracks, width, height;
        uint32_t columns, grid_tracks, cell_width, visible_columns, visible_tracks;
    };
    // In the first case 7 frames in 2 tracks play as 3 columns, which covers 6 frames, and the
    // leftover frame makes it 4 columns. In the fourth, 50 tracks are cut to 12, which leaves one
    // column, and 10 of the 12 tracks fit the height.
    const Case cases[] = {
        {7, 2, 800, 600, 4, 2, 159, 4, 2},       // frame 6 is not played: a column of its own shows it
        {30, 1, 600, 400, 30, 1, 80, 5, 1},      // 25 columns hidden behind the scroll bar
        {12, 0, 800, 600, 12, 1, 80, 7, 1},      // tracks 0 in a foreign file: one track
        {12, 50, 800, 600, 1, 12, 636, 1, 10},   // more tracks than frames: one per frame
        {0, 1, 800, 600, 0, 0, 0, 0, 0},         // nothing to lay out
    };
    for (const Case& c : cases) {
        const GridGeometry g = grid_geometry(c.frames, c.tracks, c.width, c.height);
        EXPECT_EQ(g.columns, c.columns) << c.frames << "/" << c.tracks;
        EXPECT_EQ(g.tracks, c.grid_tracks) << c.frames << "/" << c.tracks;
        EXPECT_EQ(g.cell_width, c.cell_width) << c.frames << "/" << c.tracks;
        EXPECT_EQ(g.visible_columns, c.visible_columns) << c.frames << "/" << c.tracks;
        EXPECT_EQ(g.visible_tracks, c.visible_tracks) << c.frames << "/" << c.tracks;
    }
}

TEST(GridScroll, CodesMoveWithinTheHiddenRange) {
    struct Case {
        uint32_t p, hidden;
        unsigned code;
        uint32_t thumb, expected;
    };
    // Here p is the current position and hidden the last one allowed. Moves stop at both ends: a
    // page right from 29 would reach 32 and is held to 30, a step left from 0 stays at 0, and a
    // step right from 30 stays at 30. The thumb value decides the result for codes 5 and 4.
    const Case cases[] = {
        {1, 30, 2, 0, 0},     // page left from 1: a page is 3, not below 0
        {29, 30, 3, 0, 30},   // page right ends at the last position
        {10, 30, 3, 0, 13}, {0, 30, 0, 0, 0},   {30, 30, 1, 0, 30},
        {4, 30, 6, 0, 3},   {4, 30, 5, 17, 17},   // thumb track goes straight there
        {4, 30, 4, 99, 30},                       // a thumb position past the range is held to it
        {4, 30, 8, 0, 4},   {4, 30, 42, 0, 4},    // end scroll and unknown codes change nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrolled_position(c.p, c.hidden, c.code, c.thumb), c.expected) << c.p << " code " << c.code;
}

TEST(AnimationOptionValues, FieldsHoldTheirRanges) {
    struct Tracks {
        int64_t typed;
        uint32_t total;
        uint16_t tracks;
    };
    // The count is held to at least 1 and at most the number of frames, then to what 16 bits can
    // store: 70000 of 100000 becomes 65535. A total of 0 sets no frame limit, so 65536 is cut to
    // 65535 and not to 0 or 1.
    for (const Tracks& c : {Tracks{3, 12, 3}, Tracks{0, 12, 1}, Tracks{50, 12, 12}, Tracks{-4, 12, 1},
                            Tracks{65536, 0, 65535}, Tracks{70000, 100000, 65535}})
        EXPECT_EQ(clamp_tracks(c.typed, c.total), c.tracks) << c.typed << " of " << c.total;

    struct Interval {
        const char* text;
        std::optional<uint32_t> ms;
    };
    // Leading digits count and the rest is dropped, so 12ab reads as 12, while text without a
    // number reads as 0. A negative number goes to the upper limit of 10000, not to 0. An empty
    // field gives no value at all, which keeps it apart from a typed 0.
    for (const Interval& c :
         {Interval{"250", 250}, Interval{"10001", 10000}, Interval{"-5", 10000}, Interval{"99999999999", 10000},
          Interval{"abc", 0}, Interval{"12ab", 12}, Interval{"", std::nullopt}})
        EXPECT_EQ(parse_frame_interval(c.text), c.ms) << c.text;

    struct Zoom {
        const char* text;
        uint32_t thousandths;
        bool clamped;
    };
    // Factors are kept in thousandths from 1000 to 100000000, that is from 1 to 100000. Digits
    // past the third decimal are lost without counting as clamped: 1.0005 gives 1000 and false.
    // Text that is no number gives 1000 and true, as does a factor below 1.
    for (const Zoom& c :
         {Zoom{"1.5", 1500, false}, Zoom{"2.25", 2250, false}, Zoom{"1.0005", 1000, false}, Zoom{"0.5", 1000, true},
          Zoom{"nan", 1000, true}, Zoom{"abc", 1000, true}, Zoom{"1e9", 100000000, true}}) {
        const auto zoom = parse_zoom_factor(c.text);
        // The loop must stop here when there is no value, because the next lines dereference it.
        ASSERT_TRUE(zoom) << c.text;
        EXPECT_EQ(zoom->thousandths, c.thousandths) << c.text;
        EXPECT_EQ(zoom->clamped, c.clamped) << c.text;
    }
    // Zeros at the end are dropped, along with the point when nothing follows it.
    EXPECT_EQ(format_zoom_factor(1500), "1.5");
    EXPECT_EQ(format_zoom_factor(1000), "1");
    EXPECT_EQ(format_zoom_factor(2250), "2.25");
}

TEST_F(AnimationTabTest, AddFrameImportsTheChosenFilesAndDrawsThemSelected) {
    start_tool();
    add_frames(jpegs(3));
    EXPECT_EQ(frame_total(doc(), MEDIA_ANIMATION), 3);
    // Frames count from 0, so the last of three imported is number 2.
    EXPECT_EQ(grid_state(app()).selected_frame, 2u);
    EXPECT_EQ(frame_widths(), (std::vector<uint32_t>{40, 50, 60}));
    const Button* last = cell(2);
    ASSERT_NE(last, nullptr);
    // The third file is 40 + 2 × 10 = 60 pixels wide, and the cell is as wide as its picture.
    EXPECT_EQ(last->right - last->left, 60);
    // The outline lies outside the cell's rectangle, so the pixel is read 2 to the left of it.
    EXPECT_EQ(test_pixel(main_window(), last->left - 2, last->top + 5), rgb(255, 0, 0)) << "the outline";
    // JPEG compression is lossy, so the colour is compared with near, not exactly.
    EXPECT_TRUE(near(test_pixel(main_window(), last->left + 10, last->top + 10), 0, 128, 255)) << "the picture";
    EXPECT_EQ(load_be16(doc()->info->image.data() + info_field::applet_width), 40) << "the first frame's size";
    test_save_png(main_window(), PANELS_SCREENSHOT_DIR "/animation_tab_three_frames.png");
    expect_save_load_save(doc());
}

TEST_F(AnimationTabTest, CancellingALongImportKeepsTheFramesImportedSoFar) {
    start_tool();
    // Set before the import starts, since the whole import runs inside add_frames. Stopping at 2
    // of 5 leaves frames 0 and 1, with widths 40 and 50.
    test_cancel_progress_at(2);
    add_frames(jpegs(5));
    EXPECT_EQ(frame_widths(), (std::vector<uint32_t>{40, 50}));
    const AnimationLayout layout = layout_of(doc(), MEDIA_ANIMATION);
    EXPECT_EQ(layout.image_count, 2u) << "the layout follows the frames that came";
    EXPECT_EQ(load_be16(doc()->info->image.data() + info_field::applet_width), 40);
    // An import that ends early must still put the arrow cursor back.
    EXPECT_EQ(test_current_cursor(), app()->arrow_cursor);
}

TEST_F(AnimationTabTest, DraggingAFrameOntoAnotherCellMovesItWithItsHotlinks) {
    start_tool();
    add_frames(jpegs(5));
    // Placed on frame 0, so that its rectangle can be looked for under the frame's new number
    // after the drag.
    const uint32_t on_first = hotlink_create(doc(), MEDIA_ANIMATION, ACTION_LINK_HTML, 0, 0, 10, 10, 100, 100,
                                             "https://www.example.com/", "_blank");
    const Button* from = cell(0);
    const Button* to = cell(3);
    ASSERT_TRUE(from && to);
    // The press lands just inside the first cell and the release in the middle of the fourth,
    // clear of the gaps between cells.
    test_drag(main_window(), from->left + 2, from->top + 2, (to->left + to->right) / 2, (to->top + to->bottom) / 2);
    // Frame 0 is taken out and put in at index 3: the frames of width 50, 60 and 70 each move down
    // one place, and the one of width 80 stays where it was.
    EXPECT_EQ(frame_widths(), (std::vector<uint32_t>{50, 60, 70, 40, 80}));
    EXPECT_EQ(grid_state(app()).selected_frame, 3u);
    // The hotlink has to follow its picture: one rectangle under the new number 3, and none left
    // under 0, where another frame now stands.
    EXPECT_EQ(hotlink_count_rectangles(doc(), 3), 1);
    EXPECT_EQ(hotlink_count_rectangles(doc(), 0), 0);
    (void)on_first;

    // A press and a release over the gap between two cells changes nothing.
    const Button* a = cell(0);
    const Button* b = cell(1);
    ASSERT_TRUE(a && b);
    test_mouse_down(main_window(), a->left + 2, a->top + 2);
    // Halfway between the right edge of one cell and the left edge of the next, the release hits
    // no cell, so there is no place to move the frame to.
    test_mouse_up(main_window(), (a->right + b->left) / 2, a->top + 2);
    EXPECT_EQ(frame_widths(), (std::vector<uint32_t>{50, 60, 70, 40, 80}));
    expect_save_load_save(doc());
}

TEST_F(AnimationTabTest, DragBeyondTheRightEdgeScrollsOneColumnPer350Milliseconds) {
    start_tool();
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i)
        files.push_back(write_jpeg((folder() / (std::to_string(i) + ".jpg")).string(), 20, 20));
    add_frames(files);
    // Scrolling needs hidden columns; if all 12 fitted the window, the steps below would have
    // nothing to show.
    ASSERT_GT(grid_state(app()).column_count, grid_state(app()).visible_columns)
        << "the window shows only some columns";
    ASSERT_NE(find_button(app(), SCROLL_GRID_COLUMNS), nullptr);
    const Button* first = cell(0);
    ASSERT_NE(first, nullptr);
    // The clock is set before the press, so that the times below count from a known start.
    test_use_manual_clock(10000);
    test_mouse_down(main_window(), first->left + 2, first->top + 2);
    // Two pixels inside the pane's right edge, to hold the drag beyond the columns while still
    // sending moves to the window.
    const int beyond_x = int(main_pane()->width) - 2, y = first->top + 2;
    const struct {
        uint32_t advance;
        uint32_t column;
    } steps[] = {{400, 1}, {100, 1}, {300, 2}};
    // After 400 ms one interval of 350 has passed and the grid scrolls to column 1. After another
    // 100 ms too little time has passed for a second scroll. The last 300 ms bring the total to
    // 800, enough for column 2. Each advance is followed by a mouse move, and the position is read
    // after that.
    for (const auto& step : steps) {
        test_advance_clock(step.advance);
        test_mouse_move(main_window(), beyond_x, y);
        EXPECT_EQ(grid_state(app()).first_visible_column, step.column) << "after " << step.advance << " ms more";
    }
    // The frame picked up at 0 has moved one place for each column scrolled, and the selection
    // goes with it.
    EXPECT_EQ(grid_state(app()).selected_frame, 2u) << "the held frame is carried along";
    test_mouse_up(main_window(), beyond_x, y);
}

TEST_F(AnimationTabTest, TracksTypedInAnimationOptionsLayTheGridOutAndSurviveTheNextImport) {
    start_tool();
    add_frames(jpegs(4));
    test_click(main_window(), ANIMATION_OPTIONS_X, PANEL_BUTTON_Y);
    WindowHandle dialog = app()->dialogs.animation_options_dialog;
    ASSERT_NE(dialog, nullptr);
    // Two tracks for 4 frames make 2 columns, which the dialog shows before OK is pressed.
    test_type_into(dialog, TRACKS, "2");
    test_type_into(dialog, ZOOM_FACTOR, "2.25");
    // A second passes and pending work runs before the fields are read, so a repaint or timer that
    // put the stored values back would be noticed.
    test_advance_clock(1000);
    test_pump();
    EXPECT_EQ(dialog_item_text(dialog, TRACKS), "2") << "typed text stays through paints and the timer";
    EXPECT_EQ(dialog_item_text(dialog, COLUMNS), "2") << "columns follow";
    test_click_item(dialog, ID_OK);
    test_pump();
    EXPECT_EQ(app()->dialogs.animation_options_dialog, nullptr);
    AnimationLayout layout = layout_of(doc(), MEDIA_ANIMATION);
    EXPECT_EQ(layout.tracks, 2);
    // A typed track count also sets the fixed-tracks mode, and the import further down has to
    // leave the count alone.
    EXPECT_EQ(layout.mode, LAYOUT_FIXED_TRACKS);
    // The factor is stored in thousandths, so 2.25 becomes 2250.
    EXPECT_EQ(settings_of(doc(), MEDIA_ANIMATION).zoom_factor, 2250u);
    EXPECT_EQ(grid_state(app()).track_count, 2u);
    EXPECT_EQ(grid_state(app()).column_count, 2u);

    // One more frame makes 5. The image count must grow with it while the tracks stay at 2.
    add_frames(jpegs(1));
    layout = layout_of(doc(), MEDIA_ANIMATION);
    EXPECT_EQ(layout.tracks, 2) << "an import keeps the tracks the user chose";
    EXPECT_EQ(layout.image_count, 5u);
    expect_save_load_save(doc());
}

// Nothing is held to a range without the field showing it first: what is typed, what the field
// shows when OK is pressed (after a pause in typing, it already shows the number it reads as),
// what it shows after that OK (the dialog stays open while that differs), and what the project
// holds once the dialog closed. The tracks' range beside their field follows the frames.
TEST_F(AnimationTabTest, AnimationOptionsShowWhatWillBeStoredBeforeStoringIt) {
    start_tool();
    add_frames(jpegs(3));
    // Reads the value from the project, not from the dialog, so that it tells whether an OK has
    // stored anything yet.
    const auto held = [this](int field) -> uint32_t {
        const AnimationSettings settings = settings_of(doc(), MEDIA_ANIMATION);
        return field == TRACKS           ? layout_of(doc(), MEDIA_ANIMATION).tracks
               : field == FRAME_INTERVAL ? settings.interval_ms
                                         : settings.zoom_factor;
    };
    struct Case {
        int field;
        const char* typed;
        bool pause;
        const char* at_ok;
        const char* shown;
        uint32_t held;
    };
    // The cases run in order on one project, so a case starts from what the last one stored. For 9
    // tracks with 3 frames, the field shows 9 at the first OK, which changes it to 3, keeps the
    // dialog open and leaves the stored 2 alone; the second OK stores 3.
    const Case cases[] = {
        {TRACKS, "2", false, "2", "2", 2},
        {TRACKS, "9", false, "9", "3", 3},   // no more tracks than frames
        {TRACKS, "0", true, "1", "1", 1},    // already shown held: one OK stores it
        {FRAME_INTERVAL, "250", false, "250", "250", 250},
        {FRAME_INTERVAL, "20000", false, "20000", "10000", 10000},
        {FRAME_INTERVAL, "12ab", false, "12ab", "12", 12},
        {FRAME_INTERVAL, "-5", true, "10000", "10000", 10000},
        {ZOOM_FACTOR, "1.5", false, "1.5", "1.5", 1500},
        {ZOOM_FACTOR, "0.5", false, "0.5", "1", 1000},
        {ZOOM_FACTOR, "1e9", false, "1e9", "100000", 100000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.pause ? " with a pause" : ""));
        test_click(main_window(), ANIMATION_OPTIONS_X, PANEL_BUTTON_Y);
        WindowHandle dialog = app()->dialogs.animation_options_dialog;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog_item_text(dialog, TRACKS_RANGE), "1 to 3");
        const uint32_t before = held(c.field);
        ASSERT_TRUE(test_type_into(dialog, c.field, c.typed));
        // One second without typing is enough for the field to change to the number it reads as,
        // so 0 tracks already shows 1 before OK.
        if (c.pause) test_advance_clock(1000);
        EXPECT_EQ(dialog_item_text(dialog, c.field), c.at_ok);
        test_click_item(dialog, ID_OK);
        const bool stayed_open = app()->dialogs.animation_options_dialog != nullptr;
        // The dialog must stay open exactly when the text at OK differs from the text shown
        // afterwards.
        EXPECT_EQ(stayed_open, std::string(c.at_ok) != c.shown);
        if (stayed_open) {
            EXPECT_EQ(dialog_item_text(dialog, c.field), c.shown);
            EXPECT_EQ(held(c.field), before) << "nothing is stored before it was shown";
            test_click_item(dialog, ID_OK);
            ASSERT_EQ(app()->dialogs.animation_options_dialog, nullptr) << "the second OK stores";
        }
        EXPECT_EQ(held(c.field), c.held);
    }
    expect_save_load_save(doc());
}

TEST_F(AnimationTabTest, FramesPastTracksTimesColumnsStayVisibleMarkedAndWithinReach) {
    start_tool();
    add_frames(jpegs(5));
    test_click(main_window(), ANIMATION_OPTIONS_X, PANEL_BUTTON_Y);
    WindowHandle dialog = app()->dialogs.animation_options_dialog;
    ASSERT_NE(dialog, nullptr);
    // One track holds all 5 frames, so no frame is left over and the note is empty.
    EXPECT_EQ(dialog_item_text(dialog, NOT_PLAYED_NOTE), "");
    test_type_into(dialog, TRACKS, "2");
    test_advance_clock(1000);
    test_pump();
    // With 2 tracks, 5 / 2 gives 2 full columns. They play 4 frames, and 1 remains for the note to
    // count.
    EXPECT_EQ(dialog_item_text(dialog, NOT_PLAYED_NOTE), "1 frame is not shown: the player plays tracks x columns");
    test_click_item(dialog, ID_OK);
    test_pump();

    // 2 tracks of 2 columns: frames 0 1 / 2 3, and frame 4 apart in a third column.
    EXPECT_EQ(grid_state(app()).column_count, 3u);
    const Button* last = cell(4);
    const Button* second = cell(1);
    ASSERT_TRUE(last && second);
    EXPECT_EQ(last->top, second->top) << "beside the first track";
    EXPECT_GT(last->left, second->right);

    // Starts from frame 3, at the end of the second track, from where the next frame in order is
    // the one drawn apart.
    test_click(main_window(), cell(3)->left + 2, cell(3)->top + 2);
    test_key(main_window(), KEY_RIGHT);
    EXPECT_EQ(grid_state(app()).selected_frame, 4u) << "the next frame in order";
    test_key(main_window(), KEY_DOWN);
    EXPECT_EQ(grid_state(app()).selected_frame, 4u) << "no frame is drawn below it";
    // Left goes back to frame 3, and Up then goes one track higher in the same column, which is 2
    // frames back: 3 − 2 = 1.
    test_key(main_window(), KEY_LEFT);
    test_key(main_window(), KEY_UP);
    EXPECT_EQ(grid_state(app()).selected_frame, 1u) << "the cell above frame 3";
    // Frame 1 is in the first track, so another Up has nowhere to go.
    test_key(main_window(), KEY_UP);
    EXPECT_EQ(grid_state(app()).selected_frame, 1u);
}

TEST_F(AnimationTabTest, OptionsLeftOpenAcrossOpenAreClosedAndWriteNothing) {
    start_tool();
    const auto other = folder() / "other.zpk";
    write_project(other, "Other");
    std::vector<uint8_t> before;
    ASSERT_EQ(read_whole_file(other.c_str(), before), STATUS_OK);
    // The dialog is opened on the old project and left open while Open replaces that project.
    test_click(main_window(), ANIMATION_OPTIONS_X, PANEL_BUTTON_Y);
    WindowHandle dialog = app()->dialogs.animation_options_dialog;
    ASSERT_NE(dialog, nullptr);
    test_answer_open_file({other.string()});
    test_click(main_window(), OPEN_X, TOOLBAR_Y);
    EXPECT_EQ(app()->dialogs.animation_options_dialog, nullptr);
    // The window itself has to be gone, not just the tool's handle to it.
    EXPECT_FALSE(is_window(dialog));
    EXPECT_EQ(document_title(doc()), "Other");
    // The opened project has no media of its own, so a late write from the dialog would show up
    // here as an entry.
    EXPECT_TRUE(doc()->media.empty()) << "no layout or settings written into the opened project";
}

TEST_F(AnimationTabTest, ADamagedProjectTellsTheUserAndItsUndecodableFrameCanBeDeleted) {
    // Tracks 0, a frame that is no picture, and a file cut short after its records.
    auto damaged = document_new();
    // A GIF signature with two zero bytes after it, too short to hold a picture: the frame can be
    // stored but not decoded.
    const uint8_t not_a_picture[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    ASSERT_EQ(media_add_image(damaged.get(), MEDIA_JPEG_FRAMES, nullptr, not_a_picture, sizeof not_a_picture,
                              MEDIA_ANIMATION, 0),
              STATUS_OK);
    ASSERT_EQ(layout_store(damaged.get(), MEDIA_ANIMATION, {1, LAYOUT_FIXED_TRACKS, 0, 0, 1}), STATUS_OK);
    // The project is saved whole first and spoiled afterwards, so its records are intact up to the
    // stray bytes.
    std::vector<uint8_t> bytes;
    ASSERT_EQ(project_save_bytes(damaged.get(), bytes), STATUS_OK);
    bytes.resize(bytes.size() + 5, 0xEE);   // stray bytes after the last record
    const auto path = folder() / "damaged.zpk";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    // Started here and not through start_tool, because the file is given at the start. The
    // Animation tab therefore has to be clicked separately below.
    start(path.string(), [] {
        ToolOperations ops;
        connect_panels(ops);
        return ops;
    }());
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(test_prompts().empty());
    EXPECT_NE(test_prompts().back().text.find(": the file ends early, in the middle of a record: what came before was "
                                              "opened (record "),
              std::string::npos)
        << test_prompts().back().text;
    EXPECT_TRUE(test_prompts().back().text.ends_with("Saving keeps only what was opened."));
    test_click(main_window(), tab_x(), tab_y(1));
    ASSERT_NE(cell(0), nullptr) << "a placeholder cell stands for the frame";
    // The prompts from opening the file are removed, so that the count of 1 below belongs to the
    // double-click.
    test_clear_prompts();
    test_answer_message_box(ANSWER_OK);
    test_double_click(main_window(), cell(0)->left + 2, cell(0)->top + 2);
    ASSERT_EQ(test_prompts().size(), 1u) << "a double-click says why no hotlinks can be drawn";
    EXPECT_NE(test_prompts().front().text.find("could not be decoded"), std::string::npos);
    // Delete works on the selected frame, so the cell is clicked first.
    test_click(main_window(), cell(0)->left + 2, cell(0)->top + 2);
    test_click(main_window(), DELETE_FRAME_X, PANEL_BUTTON_Y);
    EXPECT_EQ(frame_total(doc(), MEDIA_ANIMATION), 0);
    // With the last frame gone, not even a placeholder cell may remain.
    EXPECT_EQ(find_button(app(), CMD_FIRST_FRAME_CELL), nullptr);
}

TEST_F(AnimationTabTest, DroppedImagesImportAndKeysAndWheelWorkTheGrid) {
    start_tool();
    const std::vector<std::string> files = jpegs(3);
    // The drop goes through the import without the Add Frame button, and must give the same order
    // and the same selection of the last frame.
    ASSERT_TRUE(test_drop_files(main_window(), 300, 300, {files[0], files[1], files[2]}));
    test_pump();
    EXPECT_EQ(frame_widths(), (std::vector<uint32_t>{40, 50, 60}));
    EXPECT_EQ(grid_state(app()).selected_frame, 2u);

    test_key(main_window(), KEY_LEFT);
    EXPECT_EQ(grid_state(app()).selected_frame, 1u);
    // With Control held, the key moves the frame and not just the selection: 40, 50, 60 becomes
    // 50, 40, 60, and the selection follows to 0.
    test_key(main_window(), KEY_LEFT, MOUSE_CONTROL);   // carries frame 1 onto cell 0
    EXPECT_EQ(grid_state(app()).selected_frame, 0u);
    EXPECT_EQ(frame_widths(), (std::vector<uint32_t>{50, 40, 60}));
    test_key(main_window(), KEY_LEFT);
    EXPECT_EQ(grid_state(app()).selected_frame, 0u) << "no frame before the first";
    // Deletes the selected frame 0, which leaves two.
    test_key(main_window(), KEY_DELETE);
    EXPECT_EQ(frame_total(doc(), MEDIA_ANIMATION), 2);

    std::vector<std::string> many;
    // The names start with w, so the files already imported under f are not overwritten. With the
    // 2 frames left, 14 are then in the grid, too many for the window.
    for (int i = 0; i < 12; ++i)
        many.push_back(write_jpeg((folder() / ("w" + std::to_string(i) + ".jpg")).string(), 20, 20));
    test_drop_files(main_window(), 300, 300, many);
    test_pump();
    ASSERT_GT(grid_state(app()).column_count, grid_state(app()).visible_columns);
    // A notch is one column, and a negative turn scrolls towards the later ones.
    test_wheel(main_window(), 300, 300, -2 * WHEEL_NOTCH);
    EXPECT_EQ(grid_state(app()).first_visible_column, 2u) << "wheel down scrolls on through the columns";
    // Five notches back from column 2 would pass the start, so the position is held at 0.
    test_wheel(main_window(), 300, 300, 5 * WHEEL_NOTCH);
    EXPECT_EQ(grid_state(app()).first_visible_column, 0u);
}

// Home/End to the ends, PageUp/PageDown a screenful of tracks in the same column, stopping at the
// last track that has a frame in that column.
TEST_F(AnimationTabTest, HomeEndAndPageKeysJumpThroughTheGrid) {
    start_tool();
    add_frames(jpegs(10));
    // 3 tracks:  0 1 2 (9) / 3 4 5 / 6 7 8, frame 9 not played and drawn apart beside track 0.
    ASSERT_EQ(layout_store(doc(), MEDIA_ANIMATION, {10, LAYOUT_FIXED_TRACKS, 3, 3, 1}), STATUS_OK);
    // The layout was stored straight into the document, so the grid must be drawn again before the
    // keys can follow it.
    redraw_frame_grid(app(), true);
    // Each key starts from the frame the one before it selected. Page Down from 0 reaches 6, the
    // last track of that column, and from 7 it stays, as does Page Up from 1. End goes to frame 9,
    // whose column has no frame below the first track, so Page Down stays there too.
    const struct {
        unsigned key;
        uint32_t selected;
    } steps[] = {{KEY_HOME, 0},    {KEY_PAGE_DOWN, 6}, {KEY_RIGHT, 7},     {KEY_PAGE_DOWN, 7}, {KEY_PAGE_UP, 1},
                 {KEY_PAGE_UP, 1}, {KEY_END, 9},       {KEY_PAGE_DOWN, 9}, {KEY_HOME, 0}};
    for (const auto& s : steps) {
        test_key(main_window(), s.key);
        EXPECT_EQ(grid_state(app()).selected_frame, s.selected) << "key " << s.key;
    }
}

TEST_F(AnimationTabTest, ADroppedProjectOpensAfterTheQuestionWhenWorkWouldBeLost) {
    start_tool();
    const auto other = folder() / "other.zpk";
    write_project(other, "Other");
    // The imported frame is the unsaved work that makes the tool ask before it opens the dropped
    // project.
    add_frames(jpegs(1));
    // The answer is queued before the drop that raises the question. Cancel must leave the project
    // and its frame in place.
    test_answer_message_box(ANSWER_CANCEL);
    test_drop_files(main_window(), 300, 300, {other.string()});
    test_pump();
    EXPECT_EQ(frame_total(doc(), MEDIA_ANIMATION), 1) << "Cancel keeps the work";
    // The same drop is made again with the other answer, and now the project is replaced.
    test_answer_message_box(ANSWER_DISCARD);
    test_drop_files(main_window(), 300, 300, {other.string()});
    test_pump();
    EXPECT_EQ(document_title(doc()), "Other");
    // The frame belonged to the discarded project and must not turn up in the opened one.
    EXPECT_EQ(frame_total(doc(), MEDIA_ANIMATION), 0);
}

}   // namespace
