// Rays and arrows with geometric pens.
#include "imaging/display_lines.h"

#include <cmath>

#include "imaging/display_context.h"
#include "platform/dc.h"

namespace {
constexpr double HEAD_ANGLE = 0.5235987755982988;   // 30 degrees
constexpr double HALF_TURN = 3.141592653589793;
}   // namespace

void draw_ray(Pane* pane, int x, int y, double length, double angle) {
    // No context is acquired here, since a fresh one would lack the caller's pen; draw_arrow's
    // PaneContext has already put its dc in the pane.
    if (!pane || !pane->dc) return;
    move_to(pane->dc, x, y);
    line_to(pane->dc, int(std::trunc(length * std::cos(angle) + x)), int(std::trunc(length * std::sin(angle) + y)));
}

void draw_arrow(Pane* pane, int x1, int y1, int x2, int y2, int head_length, int pen_width, uint8_t red, uint8_t green,
                uint8_t blue, bool head_at_start, bool head_at_end) {
    PaneContext context(pane);
    DcHandle dc = context.dc();
    if (!dc) return;
    PenHandle pen = create_pen(pen_width, rgb(red, green, blue), PEN_JOIN_MITER, PEN_CAP_ROUND);
    PenHandle previous = select_pen(dc, pen);
    const double dx = x2 - x1, dy = y2 - y1;
    // The length loses its fraction: offsets 3 and 4 give 5, while 5 and 5 give 7 rather than
    // 7.07.
    const double length = std::trunc(std::sqrt(dx * dx + dy * dy));
    const double angle = std::atan2(dy, dx);
    draw_ray(pane, x1, y1, length, angle);
    if (head_at_start) {
        draw_ray(pane, x1, y1, head_length, angle + HEAD_ANGLE);
        draw_ray(pane, x1, y1, head_length, angle - HEAD_ANGLE);
    }
    if (head_at_end) {
        // The tip is recomputed from the truncated length, as draw_ray does, so the head meets the
        // shaft's drawn end even where that differs from (x2, y2).
        const int ex = int(std::trunc(x1 + std::cos(angle) * length));
        const int ey = int(std::trunc(length * std::sin(angle) + y1));
        // Head strokes run from the tip back along the shaft, hence the half turn; at the start
        // the shaft's own angle already points that way.
        const double back = angle + HALF_TURN;
        draw_ray(pane, ex, ey, head_length, back + HEAD_ANGLE);
        draw_ray(pane, ex, ey, head_length, back - HEAD_ANGLE);
    }
    // The old pen goes back first, because a pen must not be deleted while selected into a
    // context.
    select_pen(dc, previous);
    delete_pen(pen);
}
