#pragma once
// The Thumbnail Image tab: the thumbnail drawn into its box, Open and Delete Thumbnail, and image
// files dropped on the tab.
#include <string>
#include <vector>

#include "shell/app_state.h"

constexpr uint32_t THUMBNAIL_TAB = 0;

void draw_thumbnail_panel(AppState* app, Pane* pane, bool clear_all);
void open_thumbnail(AppState* app);
void delete_thumbnail(AppState* app);
// The first dropped file becomes the thumbnail, as Open Thumbnail would take it.
void drop_on_thumbnail(AppState* app, const std::vector<std::string>& paths);
// Redraws the tab's panel when it is the one shown (an option dialog may outlive a tab change).
void redraw_thumbnail_if_shown(AppState* app);
