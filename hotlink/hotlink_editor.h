#pragma once
// The Hot Link Editor window: one animation frame with its hotlinks, drawn on a working copy of
// the project that its OK puts in place and its Cancel throws away.
#include <algorithm>
#include <cstdint>

#include "hotlink/hotlink_editor_state.h"
#include "hotlink/hotlink_units.h"

constexpr int HOTLINK_BUTTON_ROWS = 30;   // the button strip below the image area
constexpr const char* HOTLINK_EDITOR_TITLE = "Hot Link Editor";

// Rows of the image area above the button strip.
inline int hotlink_image_height(const Pane* pane) { return std::max(int(pane->height) - HOTLINK_BUTTON_ROWS, 0); }

// Where the frame's picture is drawn: fitted into the image area with its own proportions.
// Hotlinks are ten-thousandths of this rectangle, not of the whole area.
PixelRect hotlink_editor_picture(const AppState* app, const Pane* pane);

// Opens the window on a copy of the document for that frame of the animation, at the size the
// user last gave the editor, or else at the size offered.
void open_hotlink_editor(AppState* app, uint32_t frame, int outer_width, int outer_height);
intptr_t hotlink_editor_procedure(WindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam);
// Stores the editor's outer position and the given client size: 1 without an editor pane.
int update_hotlink_pane_geometry(AppState* app, uint32_t width, uint32_t height);

// Whether the working copy differs from the project.
bool hotlink_editor_holds_edits(const AppState* app);
// Before the editor's edits would be thrown away (its close box, a double-click on another
// frame): when it holds edits, asks Keep / Discard / Cancel. Keep takes the edits into the project
// as OK does, Discard throws them away as Cancel does; either closes the editor. True when the
// caller may go on; false on Cancel, with the editor left open as it was.
bool settle_hotlink_edits(AppState* app);

// The copy becomes the project (OK).
void accept_hotlink_edits(AppState* app, bool destroy);
// The copy is thrown away (Cancel, the close box, a double-click on another frame).
void discard_hotlink_edits(AppState* app, bool destroy);
// Lets go of the window's records, its Hotlink Properties dialog, its pane and its picture.
void close_hotlink_editor(AppState* app, bool destroy);

// Drawing: the whole client area, the hot areas of the frame's hotlinks and their red frames.
void redraw_hotlink_editor(AppState* app);
void build_hotlink_areas(AppState* app);
void draw_hotlink_rectangles(AppState* app);
// Command 4880: deletes the selected hotlink, and on request the same rectangle on other frames.
void delete_hotlink(AppState* app);
// After a hotlink went, the first one shown becomes the selected one, as at opening.
void select_first_shown_hotlink(AppState* app);
// A click on hotlink area `id` (0x3000 + n) selects its hotlink; a double-click also opens Hotlink
// Properties on it. Other ids are not the editor's areas and do nothing.
void hotlink_area_released(AppState* app, uint32_t id, uint32_t hotlink_id);
void hotlink_area_double_clicked(AppState* app, uint32_t id, uint32_t hotlink_id);
