#pragma once
// The Hotlink Properties dialog: what a click on the selected hotlink does in the player, and
// copying the hotlink along its column, its row or to every frame.
#include "hotlink/hotlink_editor_state.h"

constexpr int HOTLINK_PROPERTIES_TEMPLATE = 127;
// The placeholder web address the dialog offers.
constexpr const char* EXAMPLE_URL = "https://www.example.com/";

// Closes an open dialog first, then opens it on the selected hotlink, owned by the editor.
void open_hotlink_properties(AppState* app);
// Opens it on the rectangle just drawn, the selected hotlink: Cancel then takes the rectangle
// away again, as a rectangle whose link was never given must not stay a working link.
void open_hotlink_properties_for_drawn(AppState* app);
// Loads the values of the selected hotlink and shows them.
void fill_hotlink_properties(AppState* app);
void refresh_hotlink_properties(AppState* app);
void hotlink_properties_command(AppState* app, int control_id);
// The deferred notifications of the open dialog reach hotlink_properties_command.
bool route_hotlink_properties(AppState* app, WindowHandle dialog, int control_id);
// Destroys the dialog as Cancel does; nothing when none is open.
void close_hotlink_properties(AppState* app);
