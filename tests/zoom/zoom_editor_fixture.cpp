/*
 * Drives the zoom editor the way a user does, by clicks, drags and dialog answers, and reads back
 * windows, prompts and editor state for the tests to check. A dialog's answer is queued before the
 * click or drag that brings the dialog up. start_tool has to come first and open_through_add_frame
 * second, since the clicks and drags aim at the window editor() returns, which is null until then.
 */
#include "tests/zoom/zoom_editor_fixture.h"

#include <fstream>

#include "hotlink/connect_hotlink.h"
#include "imaging/jpeg_codec.h"
#include "panels/connect_panels.h"
#include "platform/dialog.h"
#include "platform/test_driver.h"
#include "platform/window.h"
#include "resources/dialogs/add_frames_ids.h"
#include "shell/buttons.h"
#include "tests/panels/test_images.h"
#include "tests/support/drag.h"
#include "tests/support/main_window_buttons.h"
#include "tests/zoom/zoom_fixtures.h"
#include "zoom/connect_zoom.h"

using add_frames_ids::CREATE_ZOOM_SEQUENCES;

void ZoomEditorTest::TearDown() {
    // The editor is closed while the application it hangs on still exists, so before the base
    // class's own teardown. app() is checked because a test may end before the tool has started.
    if (app() && app()->panes[PANE_ZOOM]) app()->ops.close_zoom_editor(app(), true);
    ShellTest::TearDown();
}

void ZoomEditorTest::start_tool() {
    ToolOperations ops;
    connect_panels(ops);
    connect_hotlink(ops);
    connect_zoom(ops);
    // The three connect calls have to fill the table before start takes it.
    start("", ops);
    // From here time moves when a test advances the clock, so typing pauses take no real waiting.
    test_use_manual_clock(1000);
    test_click(main_window(), tab_x(), tab_y(1));
    test_pump();
}

void ZoomEditorTest::open_through_add_frame() {
    test_answer_modal_dialog([](WindowHandle dialog) {
        test_click_item(dialog, CREATE_ZOOM_SEQUENCES);
        test_click_item(dialog, ID_OK);
    });
    test_click(main_window(), ADD_FRAME_X, PANEL_BUTTON_Y);
    test_pump();
}

WindowHandle ZoomEditorTest::editor() const {
    return app()->panes[PANE_ZOOM] ? app()->panes[PANE_ZOOM]->window : nullptr;
}

std::string ZoomEditorTest::solid_jpeg(const std::string& name, uint32_t width, uint32_t height, uint8_t red,
                                       uint8_t green, uint8_t blue) {
    return write_jpeg((folder() / name).string(), width, height, red, green, blue);
}

std::string ZoomEditorTest::pattern_jpeg(const std::string& name, uint32_t width, uint32_t height) {
    const Raster picture = pattern_picture(width, height);
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    EXPECT_EQ(encode_jpeg(&picture, &bytes, &length, 90, true, false), 0);
    const std::string path = (folder() / name).string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), length);
    std::free(bytes);
    return path;
}

void ZoomEditorTest::import(const std::string& path) {
    test_answer_open_file({path});
    click_editor(IMPORT_X, TOP_BUTTON_Y);
}

void ZoomEditorTest::switch_scale() { click_editor(SCALE_X, BOTTOM_BUTTON_Y); }

void ZoomEditorTest::click_editor(int x, int y) {
    test_click(editor(), x, y);
    test_pump();
}

void ZoomEditorTest::drag(int x0, int y0, int x1, int y1) { test_drag(editor(), x0, y0, x1, y1); }

void ZoomEditorTest::answer_frames(const std::string& frames, int progression_button, bool confirm) {
    // Captured by copy: the answer runs after this function has returned and its arguments are
    // gone.
    test_answer_modal_dialog([=](WindowHandle dialog) {
        if (!frames.empty()) test_type_into(dialog, FRAMES_FIELD, frames);
        if (progression_button) test_click_item(dialog, progression_button);
        test_click_item(dialog, confirm ? ID_OK : ID_CANCEL);
    });
}

void ZoomEditorTest::answer_sizes(int choice, const std::string& width, const std::string& height) {
    test_answer_modal_dialog([=](WindowHandle dialog) {
        test_click_item(dialog, choice);
        if (!width.empty()) test_type_into(dialog, WIDTH_FIELD, width);
        if (!height.empty()) test_type_into(dialog, HEIGHT_FIELD, height);
        test_click_item(dialog, ID_OK);
    });
}

void ZoomEditorTest::draw_rectangle(int x0, int y0, int x1, int y1, const std::string& frames, int progression_button) {
    answer_frames(frames, progression_button);
    drag(x0, y0, x1, y1);
}

WindowHandle ZoomEditorTest::scroll_bar(uint32_t id) const {
    // Null also tells a test that the picture fits, as the editor then keeps no scroll bar record.
    for (const Button& b : app()->buttons)
        if (b.pane_index == PANE_ZOOM && b.command_id == id && b.kind == BUTTON_SCROLL_BAR) return b.scroll_window;
    return nullptr;
}

int ZoomEditorTest::prompts_of(TestPrompt::Kind kind) {
    int count = 0;
    for (const TestPrompt& prompt : test_prompts()) count += prompt.kind == kind;
    return count;
}

std::string ZoomEditorTest::last_message() {
    std::string text;
    // Later message boxes overwrite earlier ones; with none recorded the text stays empty.
    for (const TestPrompt& prompt : test_prompts())
        if (prompt.kind == TestPrompt::MessageBox) text = prompt.text;
    return text;
}
