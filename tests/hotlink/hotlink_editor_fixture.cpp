/*
 * Drives the real tool for the hotlink editor tests: it writes a project file, starts the tool on
 * it and works the editor through clicks and drags. A test first calls start_on, or
 * start_on_project to have the file written too, then open_editor, and only then the calls that
 * need the editor's window. Handles and documents are read from the application's state at each
 * call, so a closed editor shows as a null handle at once. Edits are seen in working_copy first
 * and in doc after the editor is accepted.
 */
#include "tests/hotlink/hotlink_editor_fixture.h"

#include "hotlink/connect_hotlink.h"
#include "hotlink/hotlink_edit.h"
#include "model/animation_grid.h"
#include "model/animation_settings.h"
#include "model/document.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "model/project_file.h"
#include "panels/connect_panels.h"
#include "panels/frame_import.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "tests/panels/test_images.h"
#include "tests/support/drag.h"

void HotlinkEditorTest::TearDown() {
    // Some tests end with the editor still open; it is closed while the application still exists,
    // before the base class takes that down. After a stop() there may be no application, hence the
    // first check.
    if (app() && app()->panes[PANE_HOTLINK]) app()->ops.close_hotlink_editor(app(), true);
    ShellTest::TearDown();
}

std::string HotlinkEditorTest::write_grid_project(int frames, uint16_t tracks, uint16_t columns,
                                                  const std::vector<PlacedHotlink>& hotlinks) {
    auto project = document_new();
    for (int i = 0; i < frames; ++i) {
        const std::string path = (folder() / ("frame" + std::to_string(i) + ".jpg")).string();
        // Each frame gets its own colour, so a pixel tells which one is shown: frame 0 is (0, 128,
        // 255), frame 5 is (100, 128, 155).
        write_jpeg(path, 100, 80, uint8_t(20 * i), 128, uint8_t(255 - 20 * i));
        EXPECT_EQ(import_frame_file(project.get(), path.c_str(), 0), 0);
    }
    layout_follow_frames(project.get(), MEDIA_ANIMATION);
    // The layout is read only after it has followed the imported frames; the wanted tracks and
    // columns are then laid over it and stored.
    AnimationLayout layout = layout_of(project.get(), MEDIA_ANIMATION);
    layout.tracks = tracks;
    layout.columns = columns;
    if (tracks > 1) layout.mode = LAYOUT_FIXED_TRACKS;
    layout_store(project.get(), MEDIA_ANIMATION, layout);
    // Hotlinks come last, when the frames they name exist. An id of 0 means that none was created.
    for (const PlacedHotlink& h : hotlinks)
        EXPECT_NE(hotlink_create_at(project.get(), {h.frame, h.rect}, h.action), 0u);
    const std::filesystem::path path = folder() / "project.zpk";
    EXPECT_EQ(project_save(project.get(), path.c_str()), 0);
    return path.string();
}

void HotlinkEditorTest::start_on(const std::string& path) {
    ToolOperations ops;
    connect_panels(ops);
    // Both connect calls fill ops before start receives it; the editor's own operations come from
    // the second.
    connect_hotlink(ops);
    start(path, ops);
    test_use_manual_clock(1000);
    test_click(main_window(), tab_x(), tab_y(1));
    test_pump();
}

void HotlinkEditorTest::open_editor(uint32_t frame) {
    const Button* cell = find_pane_button(app(), PANE_MAIN, CMD_FIRST_FRAME_CELL + frame);
    // An ASSERT in a helper returns from the helper only: the test goes on, so a failure here may
    // be followed by others that merely result from it.
    ASSERT_NE(cell, nullptr) << "frame " << frame << " has no cell";
    test_double_click(main_window(), (cell->left + cell->right) / 2, (cell->top + cell->bottom) / 2);
    test_pump();
    ASSERT_NE(editor(), nullptr) << "the editor opened";
}

WindowHandle HotlinkEditorTest::editor() const {
    return app()->panes[PANE_HOTLINK] ? app()->panes[PANE_HOTLINK]->window : nullptr;
}

WindowHandle HotlinkEditorTest::properties() const { return app()->dialogs.hotlink_properties_dialog; }

void HotlinkEditorTest::drag(int x0, int y0, int x1, int y1) { test_drag(editor(), x0, y0, x1, y1); }

void HotlinkEditorTest::click_editor(int x, int y) {
    test_click(editor(), x, y);
    test_pump();
}

Document* HotlinkEditorTest::doc() const { return app()->document.get(); }

Document* HotlinkEditorTest::working_copy() const { return hotlink_state(app()).hotlink_document.get(); }

std::vector<uint32_t> HotlinkEditorTest::hotlinks_on(Document* doc, uint32_t frame) {
    std::vector<uint32_t> ids;
    const HotlinkTable* table = hotlink_table_find(doc, MEDIA_ANIMATION);
    // Id 0 both starts the walk and ends it, so it can never stand for a hotlink.
    for (uint32_t id = hotlink_next_at_frame(table, frame, 0); id != 0; id = hotlink_next_at_frame(table, frame, id))
        ids.push_back(id);
    return ids;
}

std::optional<HotlinkAction> HotlinkEditorTest::action_of(const Document* doc, uint32_t id) {
    HotlinkAction action;
    if (!hotlink_action_read(doc, id, &action)) return std::nullopt;
    return action;
}
