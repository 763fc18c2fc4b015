/*
 * Turns typed numbers into values the animation settings can hold, and zoom factors back into
 * text. Empty text yields no value, so callers keep what they had, while out-of-range input is
 * pulled to the nearest limit.
 */
#include "panels/animation_option_values.h"

#include <algorithm>
#include <limits>

#include "shell/number_text.h"

// With 12 images, 65536 gives 12 and 0 gives 1; without images the upper bound stays 65535.
uint16_t clamp_tracks(int64_t typed, uint32_t total_images) {
    int64_t upper = std::numeric_limits<uint16_t>::max();
    if (total_images > 0) upper = std::min<int64_t>(upper, total_images);
    return static_cast<uint16_t>(std::clamp<int64_t>(typed, 1, upper));
}

std::optional<uint32_t> parse_frame_interval(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const int32_t value = parse_leading_int(text);
    // A negative interval counts as a huge unsigned one, so it too becomes the maximum.
    if (value < 0) return MAX_FRAME_INTERVAL_MS;
    return std::min<uint32_t>(uint32_t(value), MAX_FRAME_INTERVAL_MS);
}

std::optional<ZoomFactorText> parse_zoom_factor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const double thousandths = parse_leading_number(text) * 1000.0;
    // Held before the cast, since a double beyond uint32_t's range has no defined conversion.
    // "0.5" becomes 500, is held to 1000 and marked clamped; "1.2345" is cut to 1234 unmarked.
    const double held = std::clamp(thousandths, double{MIN_ZOOM_THOUSANDTHS}, double{MAX_ZOOM_THOUSANDTHS});
    return ZoomFactorText{static_cast<uint32_t>(held), held != thousandths};
}

std::string format_zoom_factor(uint32_t thousandths) { return format_number(thousandths / 1000.0); }
