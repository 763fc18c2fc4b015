#include "imaging/raster_orient.h"

#include <cstring>

namespace {

// Where the shown pixel (x, y) lies in the stored picture, both counted from the top left:
// stored x = x0 + xx * x + xy * y, stored y = y0 + yx * x + yy * y, with x0 and y0 in units of
// the stored width - 1 and height - 1.
struct Mapping {
    int x_at_right, xx, xy;
    int y_at_bottom, yx, yy;
};

constexpr Mapping MAPPINGS[9] = {
    {0, 1, 0, 0, 0, 1},     // (none)
    {0, 1, 0, 0, 0, 1},     // 1: as stored
    {1, -1, 0, 0, 0, 1},    // 2: mirrored
    {1, -1, 0, 1, 0, -1},   // 3: half a turn
    {0, 1, 0, 1, 0, -1},    // 4: upside down
    {0, 0, 1, 0, 1, 0},     // 5: mirrored across the main diagonal
    {0, 0, 1, 1, -1, 0},    // 6: a quarter turn clockwise
    {1, 0, -1, 1, -1, 0},   // 7: mirrored across the other diagonal
    {1, 0, -1, 0, 1, 0},    // 8: a quarter turn anticlockwise
};

}   // namespace

bool raster_orient(Raster* raster, int orientation) {
    if (orientation < 2 || orientation > 8 || !raster_has_picture(*raster) || raster->bytes_per_pixel != 4) return true;
    const Mapping& m = MAPPINGS[orientation];
    const uint32_t width = raster->width, height = raster->height;
    const bool swapped = orientation >= 5;
    const uint32_t shown_width = swapped ? height : width, shown_height = swapped ? width : height;
    PixelBlock shown(raster_block_alloc(raster_block_size(shown_width, shown_height, 4)));
    if (!shown) return false;
    const int64_t x0 = m.x_at_right * int64_t{width - 1}, y0 = m.y_at_bottom * int64_t{height - 1};
    for (uint32_t y = 0; y < shown_height; ++y) {
        uint8_t* out = shown.get() + size_t{shown_height - 1 - y} * shown_width * 4;   // bottom row first
        for (uint32_t x = 0; x < shown_width; ++x) {
            const int64_t sx = x0 + m.xx * int64_t{x} + m.xy * int64_t{y};
            const int64_t sy = y0 + m.yx * int64_t{x} + m.yy * int64_t{y};
            std::memcpy(out + 4 * size_t{x}, raster_row(*raster, height - 1 - static_cast<uint32_t>(sy)) + 4 * sx, 4);
        }
    }
    raster->pixels = std::move(shown);
    raster->width = shown_width;
    raster->height = shown_height;
    return true;
}
