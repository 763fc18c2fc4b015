#pragma once
// Text into panes: the tool's own anti-aliased bitmap font, and the system font.
#include <cstdint>
#include <string_view>

#include "imaging/pane.h"

// Width in pixels of the text in the bitmap font; 0 for empty text or a missing font.
int bitmap_text_width(Pane* pane, std::string_view text);
// Top-left at (x, y), blended by coverage into what is there.
void draw_bitmap_text(Pane* pane, int x, int y, uint8_t red, uint8_t green, uint8_t blue, std::string_view text);
// In the context's current font, transparent background.
void draw_system_text(Pane* pane, int x, int y, uint8_t red, uint8_t green, uint8_t blue, std::string_view text);
