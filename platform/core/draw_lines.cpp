// Pens and lines on the surface.
#include <cstdlib>
#include <utility>

#include "platform/core/surface.h"

namespace {

// A pen dot centred on (x, y): one pixel for thin pens, a disc (round) or square otherwise.
void stamp(PlatformDc& dc, const PlatformPen& pen, int x, int y) {
    if (pen.width <= 1) {
        dc_put(dc, x, y, pen.pixel);
        return;
    }
    const int r = pen.width / 2;
    const int low = -r, high = pen.width - 1 - r;
    for (int dy = low; dy <= high; ++dy)
        for (int dx = low; dx <= high; ++dx)
            if (pen.cap != PEN_CAP_ROUND || dx * dx + dy * dy <= r * r + r) dc_put(dc, x + dx, y + dy, pen.pixel);
}

}   // namespace

PenHandle create_pen(int width, ColourRef colour, PenJoin join, PenCap cap) {
    auto* pen = new PlatformPen;
    pen->width = width < 1 ? 1 : width;
    pen->pixel = pixel_from_colour(colour);
    pen->join = join;
    pen->cap = cap;
    pen->geometric = true;
    return pen;
}

void delete_pen(PenHandle pen) { delete pen; }

PenHandle select_pen(DcHandle dc, PenHandle pen) { return dc ? std::exchange(dc->pen, pen) : nullptr; }

void move_to(DcHandle dc, int x, int y) {
    if (!dc) return;
    dc->pen_x = x;
    dc->pen_y = y;
}

void line_to(DcHandle dc, int x, int y) {
    if (!dc) return;
    const PlatformPen& pen = dc->pen ? *dc->pen : dc->default_pen;
    // Bresenham from the current position. A cosmetic pen leaves the end point out so that
    // joined lines do not draw their shared corner twice; a geometric pen's caps cover it.
    int x0 = dc->pen_x, y0 = dc->pen_y;
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    while (true) {
        const bool at_end = x0 == x && y0 == y;
        if (at_end && !pen.geometric) break;
        stamp(*dc, pen, x0, y0);
        if (at_end) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    dc->pen_x = x;
    dc->pen_y = y;
}
