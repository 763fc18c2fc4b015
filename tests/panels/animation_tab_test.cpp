// The Animation tab as a user works it: Add Frame, the grid, dragging, Animation Options, Delete.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "model/animation_settings.h"
#include "model/document.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "model/project_file.h"
#include "panels/connect_panels.h"
#include "panels/frame_grid.h"
#include "platform/dialog.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "test_images.h"
#include "tests/shell/shell_fixture.h"

namespace {

constexpr int ADD_FRAME_X = 200, DELETE_FRAME_X = 350, OPTIONS_X = 500, PANEL_BUTTON_Y = 112;
constexpr int TRACKS = 1000, ZOOM_FACTOR = 1017;

// A JPEG pixel is its colour within the encoder's error.
bool near(ColorRef c, int red, int green, int blue) {
    return std::abs(red_of(c) - red) <= 6 && std::abs(green_of(c) - green) <= 6 && std::abs(blue_of(c) - blue) <= 6;
}

class AnimationTabTest : public ShellTest {
protected:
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
        for (int i = 0; i < count; ++i)
            paths.push_back(write_jpeg((folder() / ("f" + std::to_string(i) + ".jpg")).string(), 40 + 10 * i, 30,
                                       0, 128, 255));
        return paths;
    }
    void add_frames(const std::vector<std::string>& paths) {
        test_answer_modal_dialog([](WindowHandle dialog) { test_click_item(dialog, ID_OK); });
        test_answer_open_file(paths);
        test_click(main_window(), ADD_FRAME_X, PANEL_BUTTON_Y);
        test_pump();
    }
    Document* doc() { return app()->document.get(); }
    std::vector<uint32_t> frame_widths() {
        std::vector<uint32_t> widths;
        for (const RasterCacheEntry& e : app()->raster_cache)
            if (e.media_id == MEDIA_ANIMATION) widths.resize(std::max<size_t>(widths.size(), e.index + 1));
        for (const RasterCacheEntry& e : app()->raster_cache)
            if (e.media_id == MEDIA_ANIMATION) widths[e.index] = e.image.width;
        return widths;
    }
    const Button* cell(uint32_t frame) {
        const Button* b = find_button(app(), CMD_FIRST_FRAME_CELL + frame);
        EXPECT_NE(b, nullptr) << "frame " << frame << " has no cell";
        return b;
    }
    std::vector<uint8_t> saved_bytes() {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(project_save_bytes(doc(), bytes), STATUS_OK);
        return bytes;
    }
    void expect_reload_gives_same_bytes() {
        const std::vector<uint8_t> saved = saved_bytes();
        auto reloaded = project_load_bytes(saved);
        ASSERT_NE(reloaded, nullptr);
        std::vector<uint8_t> again;
        ASSERT_EQ(project_save_bytes(reloaded.get(), again), STATUS_OK);
        EXPECT_EQ(again, saved);
    }
};

TEST(GridGeometry, ColumnsCellsAndVisibleCounts) {
    struct Case {
        uint32_t frames, tracks, width, height;
        uint32_t columns, grid_tracks, cell_width, visible_columns, visible_tracks;
    };
    const Case cases[] = {
        {7, 2, 800, 600, 3, 2, 212, 3, 2},       // frame 6 is not shown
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
    struct Case { uint32_t p, hidden; unsigned code; uint32_t thumb, expected; };
    const Case cases[] = {
        {1, 30, 2, 0, 0},    // page left from 1: a page is 3, not below 0
        {29, 30, 3, 0, 30},  // page right ends at the last position
        {10, 30, 3, 0, 13},  {0, 30, 0, 0, 0},  {30, 30, 1, 0, 30}, {4, 30, 6, 0, 3},
        {4, 30, 5, 17, 17},  // thumb track goes straight there
        {4, 30, 4, 99, 30},  // a thumb position past the range is held to it
        {4, 30, 8, 0, 4},    {4, 30, 42, 0, 4},  // end scroll and unknown codes change nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrolled_position(c.p, c.hidden, c.code, c.thumb), c.expected) << c.p << " code " << c.code;
}

TEST_F(AnimationTabTest, AddFrameImportsTheChosenFilesAndDrawsThemSelected) {
    start_tool();
    add_frames(jpegs(3));
    EXPECT_EQ(frame_total(doc(), MEDIA_ANIMATION), 3);
    EXPECT_EQ(app()->grid.selected_frame, 2u);
    EXPECT_EQ(frame_widths(), (std::vector<uint32_t>{40, 50, 60}));
    const Button* last = cell(2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->right - last->left, 60);
    EXPECT_EQ(test_pixel(main_window(), last->left - 2, last->top + 5), rgb(255, 0, 0)) << "the outline";
    EXPECT_TRUE(near(test_pixel(main_window(), last->left + 10, last->top + 10), 0, 128, 255)) << "the picture";
    EXPECT_EQ(load_be16(doc()->info->image.data() + info_field::applet_width), 40) << "the first frame's size";
    test_save_png(main_window(), PANELS_SCREENSHOT_DIR "/animation_tab_three_frames.png");
    expect_reload_gives_same_bytes();
}

}  // namespace
