// Device contexts of tool windows: the paint context and contexts taken outside painting.
#include "platform/dc.h"
#include "platform/qt/window_record.h"

namespace {
// Shared by every get_screen_dc call and never heap-allocated, which is why release_dc compares
// against its address before deleting.
PlatformDc g_screen_dc;
}

DcHandle begin_paint(WindowHandle window, Rect* invalid_area) {
    if (!window_record_alive(window) || window->kind != WindowKind::Tool) return nullptr;
    // This context is a member of the window record, so it must go to end_paint and not to
    // release_dc, which would delete it.
    dc_reset(window->paint_dc, window, &window->surface);
    if (invalid_area) *invalid_area = Rect{0, 0, window->surface.width, window->surface.height};
    if (window->erase) {
        // Cleared before the send, so a handler that calls begin_paint itself does not set off a
        // second erase.
        window->erase = false;
        send_message(window, MSG_ERASE_BACKGROUND, reinterpret_cast<uintptr_t>(&window->paint_dc), 0);
    }
    return &window->paint_dc;
}

void end_paint(WindowHandle window, DcHandle) {
    if (!window_record_alive(window)) return;
    window->invalid = false;
    window_present(window);
}

DcHandle get_dc(WindowHandle window) {
    if (!window_record_alive(window) || window->kind != WindowKind::Tool) return nullptr;
    auto* dc = new PlatformDc;
    dc_reset(*dc, window, &window->surface);
    return dc;
}

void release_dc(WindowHandle window, DcHandle dc) {
    if (!dc || dc == &g_screen_dc) return;
    delete dc;
    // The window may have gone since get_dc; the context is freed either way.
    if (window_record_alive(window)) window_present(window);
}

DcHandle get_screen_dc() {
    dc_reset(g_screen_dc, nullptr, nullptr);
    return &g_screen_dc;
}

WindowHandle dc_window(DcHandle dc) { return dc ? dc->window : nullptr; }
