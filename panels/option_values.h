#pragma once
// What the Thumbnail Image Effects and File Options fields accept, and where the thumbnail is
// drawn, as plain functions: the dialogs and `zpk options` share them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/records.h"

constexpr uint32_t MAX_EFFECT_DELAY_MS = 100000;
constexpr uint16_t MAX_EFFECT_FRAMES = 32767;
constexpr uint16_t MAX_APPLET_SIDE = 10000;
// File Options texts: the field takes 255 bytes; the author's record field holds 254.
constexpr size_t MAX_INFO_TEXT_BYTES = 255;

// A typed integer: blanks around it, one sign, decimal digits and nothing else (read without the
// user's locale). A magnitude beyond 64 bits saturates. None for text that is not such a number.
std::optional<int64_t> parse_typed_int(std::string_view text);

// Typed numbers are held to their range as a whole, before anything is cut to the stored width:
// a negative entry or one above the limit gives the limit.
uint32_t clamp_effect_delay(int64_t typed);
uint16_t clamp_effect_frames(int64_t typed);
uint16_t clamp_applet_side(int64_t typed);
// The delay the thumbnail record holds for a typed one: held to its range, then up to the next
// 16 x 2^n milliseconds, the only delays the record can say (250 is kept as 256).
uint32_t stored_effect_delay(int64_t typed);

// The longest start of `text` of at most max_bytes bytes that ends on a UTF-8 character boundary.
std::string cut_utf8(std::string_view text, size_t max_bytes);

// Title, author, copyright and description as File Options stores them: an empty text keeps the
// stored one; the author is cut to what its record field holds, on a character boundary.
int store_info_texts(Document* doc, const std::array<std::string, TEXT_COUNT>& texts);
std::array<std::string, TEXT_COUNT> info_texts(const Document* doc);

// The transition choices: bit 0 of the file flags alone changes, every other bit stays as loaded.
uint32_t with_transition(uint32_t flags, bool automatic);

// The panels are laid out as if the client area were at least this large.
constexpr uint32_t PANEL_FLOOR_WIDTH = 550, PANEL_FLOOR_HEIGHT = 300;

// The thumbnail's place in the main window: its box for the client size, and the picture fitted
// into it (proportions kept, never enlarged) and centred below and right of the tab column.
struct ThumbnailPlacement {
    uint32_t box_width = 0, box_height = 0;
    uint32_t width = 0, height = 0;
    int left = 0, top = 0;
};
ThumbnailPlacement place_thumbnail(uint32_t client_width, uint32_t client_height, uint32_t image_width,
                                   uint32_t image_height);
