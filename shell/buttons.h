#pragma once
// The list of Buttons: adding, finding and removing records, drawing push buttons, pressing, and
// handing scroll bar notifications to their owners.
#include <cstdint>

#include "shell/app_state.h"
#include "shell/command_ids.h"

// A record is one (pane, id, kind): the same id in another pane or of another kind is another
// record.

// Finds the push button of that pane and id or makes one at the head; sets it up and draws it released.
// 0, or 2 when memory runs out. A null label leaves none.
int add_button(AppState* app, uint32_t pane_index, uint32_t command_id, int left, int top, int right, int bottom,
               const char* label);
// Finds the hot area of that pane and id or makes one at the head; nothing is drawn. Null when memory
// runs out; the caller may set the record's data.
Button* add_hot_area(AppState* app, uint32_t pane_index, uint32_t command_id, int left, int top, int right, int bottom);
// Creates the scroll bar of that id as a child of the pane's window, or moves it when its place
// or length changed; then sets range and position. 0; 1 when the pane has no window; 2 when
// memory runs out.
int set_scroll_bar(AppState* app, uint32_t pane_index, uint32_t command_id, int x, int y, int length, int position,
                   int minimum, int maximum, bool vertical);
// The first record with that id, of any kind and pane.
Button* find_button(AppState* app, uint32_t command_id);
// The first record of that pane with that id, of any kind.
Button* find_pane_button(AppState* app, uint32_t pane_index, uint32_t command_id);
// Every record with first <= id <= last goes, scroll bar windows with them. Returns 0.
int remove_buttons(AppState* app, uint32_t first_id, uint32_t last_id);
// The same for the records of the range's pane only: how windows remove what they rebuild.
int remove_buttons(AppState* app, const CommandRange& range);
int remove_all_buttons(AppState* app);

void draw_button(Pane* pane, int left, int top, int right, int bottom, const std::string& label, bool pressed);
// A frame cell of the main window: an area is one only in its own window, as a frame cell past
// 0x2FFF shares its id with a hotlink or zoom area of an editor (the editors tell their own).
bool is_frame_cell(const AppState* app, uint32_t pane_index, uint32_t command_id);

// A push button is drawn pressed; a hot area is marked, and a frame cell of the main window
// starts a frame drag.
// 1 for a null record, else 0.
int press_button(AppState* app, Button* record);
// Hands a scroll bar notification to the panel or editor that owns it; other ids are ignored.
void route_scroll(AppState* app, Pane* pane, Button* record, unsigned code, unsigned position);
