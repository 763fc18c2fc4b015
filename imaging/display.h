#pragma once
// Drawing Rasters into panes, and the outline and clipping primitives the editors draw with.
// Every operation uses the pane's dc when set and otherwise acquires the window's context for
// the call and gives it back before returning.
#include "imaging/pane.h"
#include "platform/dc.h"

struct Raster;

// Whole Raster at (left, top); stretched to the rectangle up to (right, bottom) unless both are
// -1 or the rectangle has exactly the Raster's size. 0, or 2 when the header block cannot be had.
int draw_raster(Pane* pane, const Raster* raster, int left, int top, int right, int bottom);
// The part from picture column source_x and picture row source_y (from the top) on, with that
// pixel at (left, top), clipped to (left, top)-(right, bottom) excluded; the clipping is the whole
// client area afterwards. 0 or 2 as above.
int draw_raster_offset(Pane* pane, const Raster* raster, int left, int top, int right, int bottom, int source_x,
                       int source_y);
// One-pixel frame in a solid colour along the inside of the rectangle (right, bottom excluded).
void frame_rectangle(Pane* pane, int left, int top, int right, int bottom, uint8_t red, uint8_t green, uint8_t blue);
// Four one-pixel strips along the inside of the rectangle painted with the operation; with
// PATTERN_DST_INVERT drawing the same outline twice restores the screen.
void invert_outline(DcHandle dc, const Rect& rect, PatternOp op);
// Restricts drawing to the rectangle with right and bottom included. Without a dc it acquires
// one, keeps it in the pane, and unclip_pane gives it back.
void clip_pane(Pane* pane, int left, int top, int right, int bottom);
void unclip_pane(Pane* pane);
