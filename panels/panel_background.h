#pragma once
// The body texture behind every panel: resource bitmap 204 on a grid anchored at (0, 64), so that
// a part cleared later joins what was tiled before.
#include "imaging/display_bitmaps.h"

inline void tile_panel_background(Pane* pane, int left, int top, int right, int bottom) {
    tile_bitmap(pane, 0, 64, left, top, right, bottom, 204);
}
