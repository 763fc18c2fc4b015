#include "shell/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Skips leading white space (as the C library's readers do) and one sign; true when the sign
// was '-'.
bool take_sign(std::string_view& text) {
    size_t i = 0;
    while (i < text.size() && std::string_view(" \t\n\v\f\r").find(text[i]) != std::string_view::npos) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    text.remove_prefix(i);
    return negative;
}

}   // namespace

int32_t parse_leading_int(std::string_view text) {
    const bool negative = take_sign(text);
    // Note: a magnitude beyond 32 bits is counted only up to the first step past the limit,
    // so any run of digits reads in bounded time.
    constexpr int64_t LIMIT = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        magnitude = std::min(magnitude * 10 + (c - '0'), LIMIT);
    }
    if (negative) return int32_t(-magnitude);
    return int32_t(std::min(magnitude, LIMIT - 1));
}

double parse_leading_number(std::string_view text) {
    const bool negative = take_sign(text);
    // from_chars would take "nan" and "inf" itself, and a second sign after the first.
    if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) return 0.0;
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range (1e999, or 1e-999 that would round to 0) gives 0 either way.
    if (read.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

std::string format_number(double value) {
    char text[32];   // "-1.23457e-308" and the like: well inside
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    if (written.ec != std::errc()) return {};
    return std::string(text, written.ptr);
}
