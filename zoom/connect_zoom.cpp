/*
 * Gives the editor's entry points a slot each, which a second call would merely overwrite, and
 * appends the dialogs' routes to a list, which a second call would fill with duplicates.
 */
#include "zoom/connect_zoom.h"

#include "zoom/zoom_dialogs.h"
#include "zoom/zoom_editor.h"

void connect_zoom(ToolOperations& ops) {
    ops.zoom_editor_procedure = zoom_editor_procedure;
    ops.open_zoom_editor = open_zoom_editor;
    ops.scroll_zoom_view = scroll_zoom_view;
    // Wrapped so that the slot takes the AppState alone and returns nothing.
    ops.import_zoom_image = [](AppState* app) { import_zoom_image(app); };
    ops.delete_zoom = delete_zoom;
    ops.switch_zoom_scale = switch_zoom_scale;
    ops.generate_zoom_sequences = generate_zoom_sequences;
    ops.close_zoom_editor = close_zoom_editor;
    ops.zoom_area_released = zoom_area_released;
    ops.zoom_area_double_clicked = zoom_area_double_clicked;
    ops.stop_zoom_generation = stop_zoom_generation;
    ops.dialog_routes.push_back(route_zoom_frames);
    ops.dialog_routes.push_back(route_zoom_sizes);
}
