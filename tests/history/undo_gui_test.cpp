// Undo and redo as a user works them: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in the main window after a
// drag, an import, a deletion and hotlink edits, and what the grid, the dialogs and the editor do.
#include <gtest/gtest.h>

#include "model/animation_settings.h"
#include "model/media.h"
#include "panels/frame_grid_state.h"
#include "platform/dialog.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "resources/dialogs/animation_options_ids.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "tests/hotlink/hotlink_editor_fixture.h"
#include "tests/panels/test_images.h"
#include "tests/support/drag.h"
#include "tests/support/main_window_buttons.h"

namespace {

using animation_options_ids::FRAME_INTERVAL;
using animation_options_ids::TOTAL_IMAGES;

// Adds the keys, the drags and three ways to look at the grid: its buttons through cell, its
// pixels through cell_shows and its decoded pictures through decoded_pixels. Undo and redo are
// sent as key presses to the main window, so the tests cover the shortcuts as well as the history.
class UndoTest : public HotlinkEditorTest {
protected:
    void undo() { test_key(main_window(), 'Z', MOUSE_CONTROL); }
    void redo() { test_key(main_window(), 'Z', MOUSE_CONTROL | MOUSE_SHIFT); }
    void redo_y() { test_key(main_window(), 'Y', MOUSE_CONTROL); }

    // Null when the grid has no cell for that frame, which the tests use to show that a cell is
    // gone. Cell commands run on from CMD_FIRST_FRAME_CELL, one per frame.
    const Button* cell(uint32_t frame) { return find_pane_button(app(), PANE_MAIN, CMD_FIRST_FRAME_CELL + frame); }
    // The colour of frame i of the grid projects (write_grid_project) in the middle of cell `at`.
    bool cell_shows(uint32_t at, int frame) {
        const Button* b = cell(at);
        if (!b) return false;
        const ColourRef c = test_pixel(main_window(), (b->left + b->right) / 2, (b->top + b->bottom) / 2);
        // Frame 2, for example, is 40, 128, 215: neighbouring frames differ by 20 in both red and
        // blue.
        return near(c, 20 * frame, 128, 255 - 20 * frame);
    }
    void drag_frame(uint32_t from, uint32_t to) {
        const Button* a = cell(from);
        const Button* b = cell(to);
        ASSERT_TRUE(a && b);
        test_drag(main_window(), a->left + 2, a->top + 2, (b->left + b->right) / 2, (b->top + b->bottom) / 2);
    }
    void add_frames(const std::vector<std::string>& paths) {
        // Both answers are set up before the click, because they have to be waiting when it brings
        // the dialogs up.
        test_answer_modal_dialog([](WindowHandle dialog) { test_click_item(dialog, ID_OK); });
        test_answer_open_file(paths);
        test_click(main_window(), ADD_FRAME_X, PANEL_BUTTON_Y);
        test_pump();
    }
    std::vector<std::string> jpegs(int count) {
        std::vector<std::string> paths;
        // Uses the colours cell_shows expects for frame i. They fit a byte up to i = 12, where
        // blue is 15; at 13 blue would wrap to 251.
        for (int i = 0; i < count; ++i)
            paths.push_back(write_jpeg((folder() / ("new" + std::to_string(i) + ".jpg")).string(), 60 + 10 * i, 50,
                                       uint8_t(20 * i), 128, uint8_t(255 - 20 * i)));
        return paths;
    }
    int frames() { return frame_total(doc(), MEDIA_ANIMATION); }
    // The pixels the raster cache holds for the frame, null when it holds none.
    const uint8_t* decoded_pixels(uint32_t frame) {
        // The pointer still belongs to the cache entry and serves for comparing: the same address
        // after an undo means the entry kept its picture.
        for (const RasterCacheEntry& e : app()->raster_cache)
            if (e.media_id == MEDIA_ANIMATION && e.index == frame) return e.image.pixels.get();
        return nullptr;
    }
};

TEST_F(UndoTest, CtrlZAfterADragRestoresTheOrderAndTheGridShowsIt) {
    start_on_project(3, 1, 3);
    const std::vector<uint8_t> before = saved_bytes(doc());
    // The order becomes 1, 2, 0, so cell 2 shows frame 0 and cell 0 shows frame 1, both now and
    // after the redo.
    drag_frame(0, 2);
    ASSERT_TRUE(cell_shows(2, 0)) << "the first frame moved to the last cell";
    const std::vector<uint8_t> moved = saved_bytes(doc());

    undo();
    EXPECT_EQ(saved_bytes(doc()), before);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_TRUE(cell_shows(i, int(i))) << "cell " << i;
    // Whichever frame is selected after the undo, it must be one of the three that exist.
    EXPECT_LT(grid_state(app()).selected_frame, 3u);

    redo();
    EXPECT_EQ(saved_bytes(doc()), moved);
    EXPECT_TRUE(cell_shows(2, 0));
    EXPECT_TRUE(cell_shows(0, 1));
    // Steps back once more so that Ctrl+Y has something to redo; the redo after that finds nothing
    // and must leave the project alone.
    undo();
    redo_y();
    EXPECT_EQ(saved_bytes(doc()), moved) << "Ctrl+Y redoes too";
    redo();
    EXPECT_EQ(saved_bytes(doc()), moved) << "nothing more to redo";
}

TEST_F(UndoTest, UndoAfterAnImportKeepsAnimationOptionsOpenWithTheEarlierCounts) {
    start_on_project(2, 1, 2);
    const std::vector<uint8_t> before = saved_bytes(doc());
    test_click(main_window(), ANIMATION_OPTIONS_X, PANEL_BUTTON_Y);
    // Kept for comparing after the undo: an unchanged handle shows that the dialog stayed open.
    const WindowHandle dialog = app()->dialogs.animation_options_dialog;
    ASSERT_NE(dialog, nullptr);
    add_frames(jpegs(3));
    ASSERT_EQ(frames(), 5);
    ASSERT_EQ(dialog_item_text(dialog, TOTAL_IMAGES), "5") << "the open dialog follows the import";

    test_type_into(dialog, FRAME_INTERVAL, "250");   // still waiting in the queue at the undo
    undo();
    EXPECT_EQ(app()->dialogs.animation_options_dialog, dialog) << "an undo changes the same project";
    EXPECT_EQ(frames(), 2);
    // Equal bytes also show that the typed interval has not reached the project; the OK further
    // down stores it.
    EXPECT_EQ(saved_bytes(doc()), before) << "the layout block's counts too";
    EXPECT_EQ(grid_state(app()).column_count, 2u);
    EXPECT_EQ(cell(2), nullptr) << "no cell for an undone frame";
    // Lets the queued typing through, now that the project is back to two frames.
    test_pump();
    EXPECT_EQ(dialog_item_text(dialog, TOTAL_IMAGES), "2") << "the counts follow the undo";
    EXPECT_EQ(dialog_item_text(dialog, FRAME_INTERVAL), "250") << "what was typed stays";
    test_click_item(dialog, ID_OK);
    EXPECT_EQ(settings_of(doc(), MEDIA_ANIMATION).interval_ms, 250u);
}

// What a user does on a fresh start: import, drag, delete, three undos to the empty grid and three
// redos to everything again.
TEST_F(UndoTest, ThreeUndosGiveTheEmptyGridAndThreeRedosGiveItAllBack) {
    start_on("");
    add_frames(jpegs(3));
    ASSERT_EQ(frames(), 3);
    drag_frame(0, 2);
    // Import, drag and delete make three steps, so three undos reach the start and a fourth has
    // nothing to take back.
    test_click(main_window(), DELETE_FRAME_X, PANEL_BUTTON_Y);
    test_pump();
    ASSERT_EQ(frames(), 2);
    const std::vector<uint8_t> worked = saved_bytes(doc());
    test_save_png(main_window(), HISTORY_SCREENSHOT_DIR "/worked.png");

    for (int i = 0; i < 3; ++i) undo();
    test_pump();
    EXPECT_EQ(frames(), 0);
    // The media record itself is gone, not merely left without frames.
    EXPECT_TRUE(doc()->media.empty());
    EXPECT_EQ(cell(0), nullptr) << "the grid is empty";
    test_save_png(main_window(), HISTORY_SCREENSHOT_DIR "/undone.png");
    undo();
    EXPECT_EQ(frames(), 0) << "nothing before the start";

    for (int i = 0; i < 3; ++i) redo();
    test_pump();
    EXPECT_EQ(saved_bytes(doc()), worked);
    EXPECT_NE(cell(1), nullptr);
    test_save_png(main_window(), HISTORY_SCREENSHOT_DIR "/redone.png");
}

// The pictures of frames the undo left alone stay decoded; a frame whose bytes came back changed
// is decoded again, so no cell shows the picture of the frame that was there before.
TEST_F(UndoTest, UndoDecodesOnlyTheFramesItChanged) {
    start_on_project(3, 1, 3);
    // Selects the middle frame, so after the deletion index 1 holds the old frame 2. The undo must
    // not leave that picture cached under index 1.
    test_click(main_window(), (cell(1)->left + cell(1)->right) / 2, cell(1)->top + 5);
    test_click(main_window(), DELETE_FRAME_X, PANEL_BUTTON_Y);
    test_pump();
    ASSERT_EQ(frames(), 2);
    const uint8_t* first_pixels = decoded_pixels(0);
    ASSERT_NE(first_pixels, nullptr);

    undo();
    for (uint32_t i = 0; i < 3; ++i) EXPECT_TRUE(cell_shows(i, int(i))) << "cell " << i;
    EXPECT_EQ(decoded_pixels(0), first_pixels) << "frame 0 kept its decoded picture";
}

TEST_F(UndoTest, AnOpenHotlinkEditorIsClosedKeepingItsEditsAsAStepBeforeTheUndo) {
    start_on_project(3, 1, 3);
    open_editor(1);
    drag(20, 20, 120, 100);
    ASSERT_EQ(hotlinks_on(working_copy(), 1).size(), 1u) << "a hotlink drawn in the editor";
    // The drawn link is still only in the editor's working copy, so the undo has to commit it
    // first to have a step to take back.
    ASSERT_TRUE(hotlinks_on(doc(), 1).empty());

    undo();
    EXPECT_EQ(editor(), nullptr) << "the editor closed";
    EXPECT_EQ(properties(), nullptr);
    EXPECT_TRUE(hotlinks_on(doc(), 1).empty()) << "the undo took back the editor's edits";
    EXPECT_EQ(history_redo_name(&app()->history), "Hotlinks");
    redo();
    EXPECT_EQ(hotlinks_on(doc(), 1).size(), 1u) << "and the redo brings them back";
}

TEST_F(UndoTest, NewAndOpenStartANewHistory) {
    start_on_project(2, 1, 2);
    drag_frame(0, 1);
    // The drag left an unsaved change, so New asks about it, and the answer must be waiting before
    // the click.
    test_answer_message_box(ANSWER_DISCARD);
    test_click(main_window(), NEW_X, TOOLBAR_Y);
    test_pump();
    ASSERT_EQ(frames(), 0);
    // A history carried over from the old project would bring its two frames back here.
    undo();
    EXPECT_EQ(frames(), 0) << "the step belonged to the project New put away";
    EXPECT_TRUE(history_undo_name(&app()->history).empty());
}

}   // namespace
