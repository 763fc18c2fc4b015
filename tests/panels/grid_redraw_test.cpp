// What the grid draws again after a step, and that drawing leaves the project alone. A test paints
// the grid black and looks at which cells show a picture again after the step: those are the cells
// the step drew.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/file_read.h"
#include "model/history.h"
#include "model/media.h"
#include "model/project_file.h"
#include "panels/connect_panels.h"
#include "panels/frame_grid.h"
#include "platform/dc.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "test_images.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/main_window_buttons.h"

namespace {

constexpr int FRAMES = 6;

std::vector<uint8_t> frame_bytes(const Document* doc, int frame) {
    const std::span<const uint8_t> bytes = frame_get(doc, MEDIA_ANIMATION, frame);
    return {bytes.begin(), bytes.end()};
}

class GridRedrawTest : public ShellTest {
protected:
    // The tool on the Animation tab with FRAMES imported frames in one track, frame 0 selected.
    void start_with_frames() {
        ToolOperations ops;
        connect_panels(ops);
        start("", ops);
        // Room for every cell, no scroll bar. Sized as a user would, so that no late end of a
        // sizing loop repaints the window between a test's blackening and its look.
        test_resize_by_user(main_window(), 1000, 700);
        test_click(main_window(), tab_x(), tab_y(1));
        std::vector<std::string> paths;
        for (int i = 0; i < FRAMES; ++i)
            paths.push_back(write_jpeg((folder() / ("f" + std::to_string(i) + ".jpg")).string(), 60, 40,
                                       uint8_t(40 * i), 200, 255));
        test_answer_modal_dialog([](WindowHandle dialog) { test_click_item(dialog, ID_OK); });
        test_answer_open_file(paths);
        test_click(main_window(), ADD_FRAME_X, PANEL_BUTTON_Y);
        test_pump();
        grid_state(app()).selected_frame = 0;
        redraw_frame_grid(app(), true);
        test_pump();
    }
    // Paints every cell black, as if nothing had been drawn there.
    void blacken_cells() {
        std::vector<Button> cells;
        for (uint32_t frame = 0; frame < FRAMES; ++frame) {
            const Button* cell = find_button(app(), CMD_FIRST_FRAME_CELL + frame);
            ASSERT_NE(cell, nullptr) << "frame " << frame << " is not shown";
            cells.push_back(*cell);
        }
        DcHandle dc = get_dc(main_window());
        for (const Button& cell : cells)
            pattern_fill(dc, cell.left - 3, cell.top - 8, cell.right - cell.left + 6, cell.bottom - cell.top + 11,
                         PATTERN_BLACKNESS);
        release_dc(main_window(), dc);
        test_pump();
    }
    // The cells (by position in the row) that show something other than black at their centre.
    std::set<uint32_t> drawn_cells() {
        std::set<uint32_t> drawn;
        for (uint32_t frame = 0; frame < FRAMES; ++frame) {
            const Button* cell = find_button(app(), CMD_FIRST_FRAME_CELL + frame);
            if (!cell) continue;
            const int x = (cell->left + cell->right) / 2, y = (cell->top + cell->bottom) / 2;
            if (test_pixel(main_window(), x, y) != 0) drawn.insert(frame);
        }
        return drawn;
    }
};

TEST_F(GridRedrawTest, ASelectionOrCarryDrawsOnlyTheCellsItChanged) {
    struct Case {
        const char* step;
        unsigned key, modifiers;
        std::set<uint32_t> drawn;
        uint32_t selected;
    };
    // Each step starts where the one before ended.
    const Case cases[] = {
        {"select the next frame", KEY_RIGHT, 0, {0, 1}, 1},
        {"select the next again", KEY_RIGHT, 0, {1, 2}, 2},
        {"carry it one cell on", KEY_RIGHT, MOUSE_CONTROL, {2, 3}, 3},
        {"carry it one cell back", KEY_LEFT, MOUSE_CONTROL, {2, 3}, 2},
        {"select the last frame", KEY_END, 0, {2, 5}, 5},
        {"nothing right of the last frame", KEY_RIGHT, 0, {}, 5},
    };
    start_with_frames();
    for (const Case& c : cases) {
        blacken_cells();
        test_key(main_window(), c.key, c.modifiers);
        test_pump();
        EXPECT_EQ(drawn_cells(), c.drawn) << c.step;
        EXPECT_EQ(grid_state(app()).selected_frame, c.selected) << c.step;
    }
}

TEST_F(GridRedrawTest, UndoAndRedoOfACarryDrawOnlyTheRenumberedCells) {
    start_with_frames();
    const std::vector<uint8_t> first = frame_bytes(app()->document.get(), 1);
    test_key(main_window(), KEY_RIGHT);
    test_key(main_window(), KEY_RIGHT, MOUSE_CONTROL);   // frame 1 to cell 2
    test_pump();
    for (const char* step : {"undo", "redo"}) {
        blacken_cells();
        test_key(main_window(), std::string(step) == "undo" ? 'Z' : 'Y', MOUSE_CONTROL);
        test_pump();
        EXPECT_EQ(drawn_cells(), (std::set<uint32_t>{1, 2})) << step;
    }
    EXPECT_EQ(frame_bytes(app()->document.get(), 2), first) << "the redo moved the frame again";
}

// The bytes a save would write, from a copy so that the save's bookkeeping touches nothing.
std::vector<uint8_t> saved(const Document* doc) {
    auto copy = document_clone(doc);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(project_save_bytes(copy.get(), bytes), STATUS_OK);
    return bytes;
}

TEST_F(GridRedrawTest, DrawingLeavesTheProjectAndItsHistoryAlone) {
    // A project as another tool may leave it: frames without a layout block, a selection past the
    // last frame; and every tab drawn, scrolled and sized.
    auto doc = document_new();
    for (int i = 0; i < 40; ++i) {
        std::vector<uint8_t> jpeg;
        ASSERT_EQ(read_whole_file(write_jpeg((folder() / ("p" + std::to_string(i) + ".jpg")).string(), 50, 30,
                                             uint8_t(i * 6), 90, 20)
                                      .c_str(),
                                  jpeg),
                  STATUS_OK);
        ASSERT_EQ(media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, jpeg.data(), jpeg.size(), MEDIA_ANIMATION, 0),
                  STATUS_OK);
    }
    ASSERT_TRUE(media_layout(doc.get(), MEDIA_ANIMATION).empty());
    const std::string path = (folder() / "no_layout.zpk").string();
    ASSERT_EQ(project_save(doc.get(), path.c_str()), STATUS_OK);
    ToolOperations ops;
    connect_panels(ops);
    start(path, ops);
    test_pump();
    const std::vector<uint8_t> loaded = saved(app()->document.get());
    const size_t steps = app()->history.states.size(), current = app()->history.current;

    grid_state(app()).selected_frame = 900;
    for (uint32_t tab : {1u, 0u, 5u, 1u}) {
        test_click(main_window(), tab_x(), tab_y(tab));
        invalidate_window(main_window(), nullptr, true);
        test_pump();
    }
    test_wheel(main_window(), 300, 300, -2 * WHEEL_NOTCH);
    test_resize_by_user(main_window(), 700, 420);
    test_pump();
    redraw_frame_grid(app(), true);
    test_pump();

    EXPECT_EQ(saved(app()->document.get()), loaded);
    EXPECT_EQ(app()->history.states.size(), steps);
    EXPECT_EQ(app()->history.current, current);
    EXPECT_TRUE(document_same(*app()->history.states[current].project, *app()->document));
    EXPECT_EQ(history_undo_name(&app()->history), "");
}

}   // namespace
