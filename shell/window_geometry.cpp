/*
 * Turns window positions and sizes into comma-separated settings text and back. Storing skips
 * empty rectangles; reading parses the whole text into locals and applies it only when each
 * number, separator and minimum size holds. Both readers share one bounded integer parser that
 * moves a cursor through the text.
 */
#include "shell/window_geometry.h"

#include <charconv>

#include "platform/settings.h"
#include "platform/window.h"

namespace {

// Far beyond any screen: a larger number is damage, not a place.
constexpr int PLACEMENT_LIMIT = 100000;

// Moves `at` only on success, leaving it on the separator. from_chars accepts no leading blank or
// plus sign, and a number too big for int is an error.
bool read_int(const char*& at, const char* end, int* value) {
    const auto [next, error] = std::from_chars(at, end, *value);
    if (error != std::errc() || *value < -PLACEMENT_LIMIT || *value > PLACEMENT_LIMIT) return false;
    at = next;
    return true;
}

}   // namespace

std::string placement_text(const WindowPlacement& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.width) + "," +
           std::to_string(p.height) + "," + (p.maximized ? "1" : "0");
}

std::optional<WindowPlacement> placement_from_text(const std::string& text, int min_width, int min_height) {
    WindowPlacement p;
    int maximized = 0;
    const char* at = text.data();
    const char* end = at + text.size();
    int* fields[] = {&p.x, &p.y, &p.width, &p.height, &maximized};
    for (size_t i = 0; i < std::size(fields); ++i) {
        // The end is tested before the character is read: "10,20" fails here at the third field.
        if (i > 0 && (at == end || *at++ != ',')) return std::nullopt;
        if (!read_int(at, end, fields[i])) return std::nullopt;
    }
    // Text left over after the fifth field also refuses the whole placement.
    if (at != end || p.width < min_width || p.height < min_height || (maximized != 0 && maximized != 1))
        return std::nullopt;
    p.maximized = maximized == 1;
    return p;
}

void remember_main_window_placement(WindowHandle window) {
    const Rect r = window_normal_rect(window);
    if (r.right <= r.left || r.bottom <= r.top) return;
    // Note: a placement that cannot be stored only costs the next run its place.
    settings_store(MAIN_WINDOW_KEY,
                   placement_text({r.left, r.top, r.right - r.left, r.bottom - r.top, window_maximized(window)}));
}

void restore_main_window_placement(WindowHandle window, int min_width, int min_height) {
    const std::optional<WindowPlacement> p =
        placement_from_text(settings_get(settings_load(), MAIN_WINDOW_KEY), min_width, min_height);
    if (!p) return;
    // Placed before maximizing, since the stored rectangle is the restored one.
    move_window(window, p->x, p->y, p->width, p->height);
    if (p->maximized) maximize_window(window);
}

void remember_window_size(WindowHandle window, const char* key) {
    const Rect client = client_rect(window);
    if (client.right > 0 && client.bottom > 0)
        settings_store(key, std::to_string(client.right) + "," + std::to_string(client.bottom));
}

void remembered_window_size(const char* key, int* width, int* height) {
    // The current size goes in by value as the minimum, so writing the results cannot change the
    // limits.
    remembered_window_size(key, *width, *height, width, height);
}

void remembered_window_size(const char* key, int min_width, int min_height, int* width, int* height) {
    const std::string text = settings_get(settings_load(), key);
    const char* at = text.data();
    const char* end = at + text.size();
    // Parsed into locals, so that a refused text leaves the caller's size untouched.
    int w = 0, h = 0;
    if (!read_int(at, end, &w) || at == end || *at++ != ',' || !read_int(at, end, &h) || at != end) return;
    if (w < min_width || h < min_height) return;
    *width = w;
    *height = h;
}
