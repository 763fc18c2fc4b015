#pragma once
// What the Animation Options fields accept, as plain functions of the typed text: numbers are
// read and written without the user's locale (a German desktop must not turn 1.5 into 1,5).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr uint32_t MAX_FRAME_INTERVAL_MS = 10000;
constexpr uint32_t MIN_ZOOM_THOUSANDTHS = 1000, MAX_ZOOM_THOUSANDTHS = 100000000;

// Tracks typed: 1 or more, at most the frame count when there are frames, at most 65535.
uint16_t clamp_tracks(int64_t typed, uint32_t total_images);

// The frame interval in the text: its leading decimal digits (none: 0); a negative or larger
// value gives the maximum. None for empty text.
std::optional<uint32_t> parse_frame_interval(std::string_view text);

// The zoom factor in the text as thousandths (truncated), held to 1..100000; text that is not a
// finite number counts as 0 (so 1). None for empty text.
struct ZoomFactorText {
    uint32_t thousandths = 0;
    bool clamped = false;   // the text said less than 1 or more than 100000
};
std::optional<ZoomFactorText> parse_zoom_factor(std::string_view text);
// The factor as the field shows it: the shortest form with six significant digits ("1.5", "1").
std::string format_zoom_factor(uint32_t thousandths);
