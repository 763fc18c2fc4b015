#pragma once
// The Zoom Sequence Editor window: one source picture in a scrollable view, the zoom rectangles
// drawn over it, and the buttons that import, delete, generate (OK) and cancel.
#include <cstdint>
#include <vector>

#include "zoom/zoom_editor_state.h"
#include "zoom/zoom_plan.h"
#include "zoom/zoom_view.h"

constexpr const char* ZOOM_EDITOR_TITLE = "Zoom Sequence Editor";
constexpr const char* ZOOM_TABLE_FULL_TEXT = "At most 100 zoom rectangles can be drawn.";

// Opens the window with no picture; an editor already open comes to the front as it is.
void open_zoom_editor(AppState* app, int outer_width, int outer_height);
intptr_t zoom_editor_procedure(WindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam);
// Lets go of the window's records, its pane and the picture; the rectangles go with the next
// opening. While a generation runs it only stops the run and closes once the run has ended.
void close_zoom_editor(AppState* app, bool destroy);

// The view for the editor's client area and picture (nothing to show without a picture).
ZoomView current_zoom_view(const AppState* app);
// The decoded source picture, or null when there is none (no import yet, or it did not decode).
const Raster* zoom_source_picture(const AppState* app);

// Drawing: the whole client area; the picture with its scroll bars and the rectangles; the
// rectangles with their hot areas.
void redraw_zoom_editor(AppState* app);
void redraw_zoom_view(AppState* app);
void draw_zoom_rectangles(AppState* app);
// One step's part of the picture outlined in green in the view, as a generation makes it.
void draw_zoom_step_outline(AppState* app, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom);

// Command 5136: asks for a picture file and makes it the source picture, fitted into the view when
// it is larger; every rectangle goes. 0, or the status of a file that could not be read.
int import_zoom_image(AppState* app);
// Command 5137: the selected rectangle goes and the one before it becomes selected.
void delete_zoom(AppState* app);
// Command 5138: the picture at 100 %, or fitted into the view again.
void switch_zoom_scale(AppState* app);
// A click on rectangle area `id` (0x4000 + i) selects rectangle i; a double-click also asks for
// its settings again. Other ids are not the editor's areas and do nothing.
void zoom_area_released(AppState* app, uint32_t id, uint32_t data);
void zoom_area_double_clicked(AppState* app, uint32_t id, uint32_t data);
// Scroll bars 92 (across) and 93 (down).
void scroll_zoom_view(AppState* app, Pane* pane, Button* bar, unsigned code, unsigned position);
// Command 5139 (OK): asks for the image size, makes every rectangle's images into the project,
// closes the editor and shows the new frames. Cancel in the size question or in the progress
// window, or a failure (with its message), leaves the project as it was and the editor open.
void generate_zoom_sequences(AppState* app, bool close_window);
// The project a run adds its frames to is going (New, Open): a run in progress stops.
void stop_zoom_generation(AppState* app);
// The rubber band of the drag: (left, top) its start, (right, bottom) the moving point.
void constrain_band(AppState* app);
