#include "zoom/connect_zoom.h"

#include "zoom/zoom_dialogs.h"
#include "zoom/zoom_editor.h"

void connect_zoom(ToolOperations& ops) {
    ops.zoom_editor_procedure = zoom_editor_procedure;
    ops.open_zoom_editor = open_zoom_editor;
    ops.redraw_zoom_view = redraw_zoom_view;
    ops.scroll_zoom_view = scroll_zoom_view;
    ops.import_zoom_image = [](AppState* app) { import_zoom_image(app); };
    ops.delete_zoom = delete_zoom;
    ops.generate_zoom_sequences = generate_zoom_sequences;
    ops.close_zoom_editor = close_zoom_editor;
    ops.ask_zoom_frames = ask_zoom_frames;
    ops.zoom_frames_command = zoom_frames_command;
    ops.zoom_sizes_command = zoom_sizes_command;
}
