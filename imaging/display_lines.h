#pragma once
// Lines and arrows with geometric pens.
#include <cstdint>

#include "imaging/pane.h"

// A line with the current pen from (x, y), length pixels long at angle radians (truncated toward
// zero). Uses the pane's dc only; nothing happens without one.
void draw_ray(Pane* pane, int x, int y, double length, double angle);
// Shaft from (x1, y1) to (x2, y2) and heads of head_length at 30 degrees on either side.
void draw_arrow(Pane* pane, int x1, int y1, int x2, int y2, int head_length, int pen_width, uint8_t red, uint8_t green,
                uint8_t blue, bool head_at_start, bool head_at_end);
