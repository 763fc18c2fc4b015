/*
 * Fills a ToolOperations table with lambdas that do none of the real work and instead append a
 * line of text to one shared record, which a test then compares with the calls it expects. The
 * grid operations also keep a small state there, the selected frame and whether a drag is active,
 * and some operations answer from fields a test has set. The lambdas capture nothing and reach the
 * record through recorded(). Building the table wipes the record, so a test sets its answers after
 * that and not before.
 */
#include "tests/shell/recording_operations.h"

#include "shell/app_state.h"

namespace {

void note(const std::string& call) { recorded().calls.push_back(call); }

// The text has two numbers even when the operation has one argument or its flag alone; the second
// is then 0. A bool becomes 0 or 1, so draw_frame_grid without clearing reads "draw_frame_grid 0
// 0".
std::string with(const char* name, long a, long b) {
    return std::string(name) + " " + std::to_string(a) + " " + std::to_string(b);
}

}   // namespace

Recorded& recorded() {
    // Created at first use and kept until the program ends, so its contents outlast a test until
    // the next reset.
    static Recorded r;
    return r;
}

ToolOperations recording_operations() {
    recorded() = Recorded{};
    ToolOperations ops;
    ops.draw_thumbnail_panel = [](AppState*, Pane*, bool clear) { note(with("draw_thumbnail_panel", clear, 0)); };
    ops.open_thumbnail = [](AppState*) { note("open_thumbnail"); };
    ops.delete_thumbnail = [](AppState*) { note("delete_thumbnail"); };
    ops.open_image_effects = [](AppState*) { note("open_image_effects"); };
    ops.draw_frame_grid = [](AppState*, Pane*, bool clear) { note(with("draw_frame_grid", clear, 0)); };
    ops.track_frame_drag = [](AppState*, int x, int y) { note(with("track_frame_drag", x, y)); };
    ops.scroll_grid_columns = [](AppState*, Pane*, Button*, unsigned code, unsigned pos) {
        note(with("scroll_grid_columns", code, pos));
    };
    ops.scroll_grid_tracks = [](AppState*, Pane*, Button*, unsigned code, unsigned pos) {
        note(with("scroll_grid_tracks", code, pos));
    };
    // Asking for the count leaves no line in the calls, nor do selecting a frame, asking about a
    // drag or ending one. A test checks those through the fields instead.
    ops.frame_cell_count = [](const AppState*) { return recorded().frame_cell_count; };
    ops.select_frame_cell = [](AppState*, uint32_t frame, bool drag) {
        recorded().selected_frame = frame;
        recorded().frame_drag_active = drag;
    };
    ops.frame_drag_active = [](const AppState*) { return recorded().frame_drag_active; };
    ops.end_frame_drag = [](AppState*) { recorded().frame_drag_active = false; };
    // The line is added before the answer is given, so the call shows whatever choice the test has
    // set.
    ops.choose_frame_source = [](AppState*) {
        note("choose_frame_source");
        return recorded().frame_source_choice;
    };
    ops.import_frames = [](AppState*) {
        note("import_frames");
        return 0;
    };
    ops.delete_selected_frame = [](AppState*) { note("delete_selected_frame"); };
    ops.open_animation_options = [](AppState*) { note("open_animation_options"); };
    ops.draw_composite_panel = [](AppState*, Pane*, bool clear) { note(with("draw_composite_panel", clear, 0)); };
    ops.open_transition_options = [](AppState*) { note("open_transition_options"); };
    // Gives four numbers, the second a filler from with(): frame 3 with w 640 and h 480 reads
    // "open_hotlink_editor 3 0 640 480".
    ops.open_hotlink_editor = [](AppState*, uint32_t frame, int w, int h) {
        note(with("open_hotlink_editor", frame, 0) + " " + std::to_string(w) + " " + std::to_string(h));
    };
    ops.delete_hotlink = [](AppState*) { note("delete_hotlink"); };
    ops.accept_hotlink_edits = [](AppState*, bool d) { note(with("accept_hotlink_edits", d, 0)); };
    ops.discard_hotlink_edits = [](AppState*, bool d) { note(with("discard_hotlink_edits", d, 0)); };
    ops.close_hotlink_editor = [](AppState*, bool d) { note(with("close_hotlink_editor", d, 0)); };
    ops.hotlink_area_released = [](AppState*, uint32_t id, uint32_t data) {
        note(with("hotlink_area_released", id, data));
    };
    ops.hotlink_area_double_clicked = [](AppState*, uint32_t id, uint32_t data) {
        note(with("hotlink_area_double_clicked", id, data));
    };
    ops.open_zoom_editor = [](AppState*, int w, int h) { note(with("open_zoom_editor", w, h)); };
    // Unlike the grid's scroll recorders this one reads the bar, which must therefore not be null.
    // Code and position share one number: code 5 at position 20 gives 5020. The two can be told
    // apart while the position stays below 1000.
    ops.scroll_zoom_view = [](AppState*, Pane*, Button* bar, unsigned code, unsigned pos) {
        note(with("scroll_zoom_view", bar->command_id, code * 1000 + pos));
    };
    ops.import_zoom_image = [](AppState*) { note("import_zoom_image"); };
    ops.delete_zoom = [](AppState*) { note("delete_zoom"); };
    ops.generate_zoom_sequences = [](AppState*, bool c) { note(with("generate_zoom_sequences", c, 0)); };
    ops.close_zoom_editor = [](AppState*, bool c) { note(with("close_zoom_editor", c, 0)); };
    ops.switch_zoom_scale = [](AppState*) { note("switch_zoom_scale"); };
    ops.zoom_area_released = [](AppState*, uint32_t id, uint32_t data) { note(with("zoom_area_released", id, data)); };
    ops.zoom_area_double_clicked = [](AppState*, uint32_t id, uint32_t data) {
        note(with("zoom_area_double_clicked", id, data));
    };
    ops.stop_zoom_generation = [](AppState*) { note("stop_zoom_generation"); };
    return ops;
}
