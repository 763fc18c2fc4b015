// Hot areas belong to their window: one id in two windows is two records, each window removes
// only its own ranges, and a frame cell whose id lies in an editor's range stays a frame cell.
// Grids of zoom sequences reach 10,100 frames, so frame ids pass 0x3000 and 0x4000.
#include <gtest/gtest.h>

#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/commands.h"
#include "tests/shell/recording_operations.h"
#include "tests/shell/shell_fixture.h"

namespace {

using PaneAreasTest = ShellTest;
using Calls = std::vector<std::string>;

TEST_F(PaneAreasTest, RecordsAreKeyedByPaneIdAndKind) {
    start();
    Button* main_area = add_hot_area(app(), PANE_MAIN, CMD_FIRST_HOTLINK_AREA, 0, 0, 5, 5);
    Button* editor_area = add_hot_area(app(), PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA, 1, 1, 6, 6);
    ASSERT_NE(main_area, nullptr);
    ASSERT_NE(editor_area, nullptr);
    EXPECT_NE(main_area, editor_area) << "one id in two windows is two records";
    EXPECT_EQ(main_area->pane_index, PANE_MAIN);
    EXPECT_EQ(main_area->right, 5) << "the other window's area left it alone";
    EXPECT_EQ(add_hot_area(app(), PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA, 2, 2, 7, 7), editor_area);
    EXPECT_EQ(find_pane_button(app(), PANE_MAIN, CMD_FIRST_HOTLINK_AREA), main_area);
    EXPECT_EQ(find_pane_button(app(), PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA), editor_area);
    EXPECT_EQ(find_pane_button(app(), PANE_ZOOM, CMD_FIRST_HOTLINK_AREA), nullptr);
    remove_buttons(app(), HOTLINK_AREA_IDS);
    EXPECT_EQ(find_pane_button(app(), PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA), nullptr);
    EXPECT_EQ(find_pane_button(app(), PANE_MAIN, CMD_FIRST_HOTLINK_AREA), main_area);
}

TEST_F(PaneAreasTest, RebuildingTheGridLeavesNoCellOfALongAnimationBehind) {
    start();
    test_click(main_window(), tab_x(), tab_y(1));
    ASSERT_EQ(app()->current_tab, 1u);
    // Frames past 1024 and past 4095, whose ids reach into the editors' ranges, beside the
    // editors' own areas of the same ids.
    const uint32_t frames[] = {0, 1024, 1025, 4095, 4096, 8191, 8192, 10099};
    for (uint32_t frame : frames) add_hot_area(app(), PANE_MAIN, CMD_FIRST_FRAME_CELL + frame, 0, 0, 1, 1);
    add_hot_area(app(), PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA, 0, 0, 1, 1);
    add_hot_area(app(), PANE_ZOOM, CMD_FIRST_ZOOM_AREA, 0, 0, 1, 1);
    test_click(main_window(), tab_x(), tab_y(1));   // the same tab again: the grid is rebuilt
    for (const Button& b : app()->buttons) {
        if (b.pane_index == PANE_MAIN) {
            EXPECT_LT(b.command_id, uint32_t(CMD_FIRST_FRAME_CELL)) << "stale cell " << b.command_id;
        }
    }
    EXPECT_NE(find_pane_button(app(), PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA), nullptr);
    EXPECT_NE(find_pane_button(app(), PANE_ZOOM, CMD_FIRST_ZOOM_AREA), nullptr);
}

TEST_F(PaneAreasTest, FrameCellsPastTheEditorRangesNeverActAsEditorAreas) {
    // 10,100 frames: frame 4097 has the id of hotlink area 1, frame 8193 that of zoom area 1.
    start("", recording_operations());
    recorded().frame_cell_count = 10100;
    Button* cell_4097 = add_hot_area(app(), PANE_MAIN, CMD_FIRST_HOTLINK_AREA + 1, 0, 0, 1, 1);
    Button* cell_8193 = add_hot_area(app(), PANE_MAIN, CMD_FIRST_ZOOM_AREA + 1, 0, 0, 1, 1);
    Button* hotlink_1 = add_hot_area(app(), PANE_HOTLINK, CMD_FIRST_HOTLINK_AREA + 1, 0, 0, 1, 1);
    Button* zoom_1 = add_hot_area(app(), PANE_ZOOM, CMD_FIRST_ZOOM_AREA + 1, 0, 0, 1, 1);
    hotlink_1->data = 41;
    recorded().calls.clear();

    press_button(app(), cell_8193);
    EXPECT_EQ(recorded().selected_frame, 8193u);
    EXPECT_EQ(recorded().frame_drag_active, 1);
    dispatch_command(app(), cell_8193, 7, 8);
    recorded().frame_cell_count = 10100;
    dispatch_command(app(), cell_4097, 7, 8);
    EXPECT_EQ(recorded().calls, (Calls{"draw_frame_grid 0 0", "track_frame_drag 7 8", "track_frame_drag 7 8"}))
        << "a frame cell reaches neither editor";

    // The editors' areas of those ids are theirs: they start no frame drag and go to their editor
    // with their data.
    recorded().calls.clear();
    press_button(app(), hotlink_1);
    press_button(app(), zoom_1);
    EXPECT_EQ(recorded().frame_drag_active, 0);
    EXPECT_EQ(recorded().selected_frame, 8193u);
    dispatch_command(app(), zoom_1, 0, 0);
    dispatch_command(app(), hotlink_1, 0, 0);
    route_double_click(app(), hotlink_1, 0, 0);
    route_double_click(app(), zoom_1, 0, 0);
    EXPECT_EQ(cell_4097->pressed, 0) << "the double-click marks only the area of its own window";
    EXPECT_EQ(recorded().calls, (Calls{"zoom_area_released 16385 0", "hotlink_area_released 12289 41",
                                       "hotlink_area_double_clicked 12289 41", "zoom_area_double_clicked 16385 0"}));

    // A double-click on the frame cell opens the hotlink editor on frame 4097, not the dialog.
    recorded().calls.clear();
    route_double_click(app(), cell_4097, 0, 0);
    EXPECT_EQ(recorded().selected_frame, 4097u);
    EXPECT_EQ(recorded().calls, Calls{}) << "frame 4097 is not decoded, so no editor opens";
}

}   // namespace
