#pragma once
// Device contexts and every drawing primitive. Each window owns a 32-bit backing surface (blue,
// green, red, 0 per pixel, the Raster byte order); all drawing is our own code on that surface
// and the toolkit only presents it. A context carries the clip rectangle, the selected pen and
// palette, text colour and mode, and the stretch mode, like the contexts the tool was designed for.
#include <string>

#include "platform/bitmap.h"
#include "platform/handles.h"

// Paint: only inside MSG_PAINT. The context covers the whole client area (the tool repaints all
// of it); begin_paint sends MSG_ERASE_BACKGROUND first when the invalidation asked for erasing,
// and end_paint validates the window and presents the surface.
DcHandle begin_paint(WindowHandle window, Rect* invalid_area);
void end_paint(WindowHandle window, DcHandle dc);
// A context outside painting, presented on release_dc; null when the window has no surface.
DcHandle get_dc(WindowHandle window);
void release_dc(WindowHandle window, DcHandle dc);
// The screen context: no surface of its own, it only takes palettes (drawing on it does nothing).
DcHandle get_screen_dc();
WindowHandle dc_window(DcHandle dc);

// The display depth the tool sees: 32, or 8 while an 8-bit palette display is simulated.
int display_bits_per_pixel();
// 8 turns the simulation on, anything else off. Windows open at the switch keep their surface;
// colours drawn from then on map to the realised palette.
void set_simulated_display_depth(int bits_per_pixel);

// Clipping: right and bottom excluded; null restores the whole client area.
void set_clip_rect(DcHandle dc, const Rect* rect);
Rect clip_rect(DcHandle dc);

ColourRef get_pixel(DcHandle dc, int x, int y);
void set_pixel(DcHandle dc, int x, int y, ColourRef colour);

void fill_rect(DcHandle dc, const Rect& rect, ColourRef colour);
// One-pixel frame along the inside of the rectangle.
void frame_rect(DcHandle dc, const Rect& rect, ColourRef colour);

// Raster operations that need no source.
enum PatternOp { PATTERN_DST_INVERT, PATTERN_BLACKNESS, PATTERN_WHITENESS };
void pattern_fill(DcHandle dc, int x, int y, int width, int height, PatternOp op);

// Copies a width x height block of the bitmap starting at picture column src_x and picture row
// src_y counted from the top, to (x, y), unscaled.
void dib_to_device(DcHandle dc, int x, int y, int width, int height, const DibView& dib, int src_x, int src_y);

// What happens to source pixels that a shrink drops: STRETCH_AND_SCANS (the default of a fresh
// context) combines them bit-wise AND, so thin dark lines survive; STRETCH_DELETE_SCANS drops them
// (colour on colour). Enlarging repeats pixels in both modes.
enum StretchMode { STRETCH_AND_SCANS = 1, STRETCH_DELETE_SCANS = 3 };
StretchMode set_stretch_mode(DcHandle dc, StretchMode mode);

// Stretches the source block (picture coordinates from the top) to the destination rectangle
// with a plain copy.
void stretch_dib(DcHandle dc, int x, int y, int width, int height, const DibView& dib, int src_x, int src_y,
                 int src_width, int src_height);

// Device-dependent bitmaps: natural size, stretched, and with a transparent key colour (pixels
// equal to the key leave the destination unchanged).
void draw_bitmap(DcHandle dc, int x, int y, BitmapHandle bitmap);
void stretch_bitmap(DcHandle dc, int x, int y, int width, int height, BitmapHandle bitmap);
void draw_bitmap_keyed(DcHandle dc, int x, int y, BitmapHandle bitmap, ColourRef key);

// Text in the system font.
ColourRef set_text_colour(DcHandle dc, ColourRef colour);
// With transparent on, text is drawn without filling its background.
bool set_text_transparent(DcHandle dc, bool transparent);
// Top-left of the text at (x, y).
void text_out(DcHandle dc, int x, int y, const std::string& text);
int text_width(DcHandle dc, const std::string& text);
int text_height(DcHandle dc);

// Geometric pens and lines. A fresh context draws with a solid black one-pixel pen.
enum PenJoin { PEN_JOIN_ROUND, PEN_JOIN_BEVEL, PEN_JOIN_MITER };
enum PenCap { PEN_CAP_ROUND, PEN_CAP_SQUARE, PEN_CAP_FLAT };
PenHandle create_pen(int width, ColourRef colour, PenJoin join, PenCap cap);
void delete_pen(PenHandle pen);
// Returns the previously selected pen (null for the context's own default pen).
PenHandle select_pen(DcHandle dc, PenHandle pen);
void move_to(DcHandle dc, int x, int y);
// A line from the current position to (x, y), end point excluded for one-pixel pens; (x, y)
// becomes the current position.
void line_to(DcHandle dc, int x, int y);

// Palettes: the selected palette takes effect on realise. While an 8-bit display is simulated
// every colour drawn into the window after that maps to the nearest entry of the realised
// palette; on a 32-bit display selecting and realising change nothing.
PaletteHandle select_palette(DcHandle dc, PaletteHandle palette);
// Number of entries realised (0 on a 32-bit display).
int realize_palette(DcHandle dc);
