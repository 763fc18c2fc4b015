#include "panels/animation_option_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string_view trim_leading_blanks(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

}  // namespace

uint16_t clamp_tracks(int64_t typed, uint32_t total_images) {
    int64_t upper = std::numeric_limits<uint16_t>::max();
    if (total_images > 0) upper = std::min<int64_t>(upper, total_images);
    return static_cast<uint16_t>(std::clamp<int64_t>(typed, 1, upper));
}

std::optional<uint32_t> parse_frame_interval(std::string_view text) {
    if (text.empty()) return std::nullopt;
    text = trim_leading_blanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end == text.data()) return 0u;   // no digits
    if (negative && value != 0) return MAX_FRAME_INTERVAL_MS;
    if (error == std::errc::result_out_of_range) return MAX_FRAME_INTERVAL_MS;
    return static_cast<uint32_t>(std::min<uint64_t>(value, MAX_FRAME_INTERVAL_MS));
}

std::optional<ZoomFactorText> parse_zoom_factor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    text = trim_leading_blanks(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end == text.data() || !std::isfinite(value)) value = 0;
    if (error == std::errc::result_out_of_range) value = text[0] == '-' ? 0 : MAX_ZOOM_THOUSANDTHS;
    const double thousandths = value * 1000.0;
    const double held = std::clamp(thousandths, double{MIN_ZOOM_THOUSANDTHS}, double{MAX_ZOOM_THOUSANDTHS});
    return ZoomFactorText{static_cast<uint32_t>(held), held != thousandths};
}

std::string format_zoom_factor(uint32_t thousandths) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, thousandths / 1000.0, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}
