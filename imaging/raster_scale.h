#pragma once
// Scaling of Rasters: the area-averaging shrink that fits pictures into cells and views, and
// the resize in both directions used for generated zoom frames.
#include <cstddef>
#include <cstdint>

#include "imaging/raster.h"

// Area-averages one channel of one line of n samples into m samples (m <= n), integer
// arithmetic with truncating divisions; m == n copies the line.
void resample_line(uint32_t n, const uint8_t* source, ptrdiff_t source_step, uint32_t m, uint8_t* target,
                   ptrdiff_t target_step);

// Fills `target` with `source` reduced to at most largest_width x largest_height; a side already
// within its limit keeps its size. `target` must be another Raster than `source`; its block is
// reused. Returns 0, 1 when there is no source picture (or a limit is 0), 2 when memory is short.
int raster_shrink(const Raster* source, Raster* target, uint32_t largest_width, uint32_t largest_height);

// Fills `target` with `source` scaled to exactly width x height, each side reduced by area
// averaging or enlarged by pixel repetition on its own. Same statuses as raster_shrink.
int raster_resize(const Raster* source, Raster* target, uint32_t width, uint32_t height);

// A rectangle of a Raster's pixels read in place: `width` x `height` pixels whose bottom row
// starts at `bottom_row`, each row `stride` bytes after the one below it.
struct RasterRegion {
    const uint8_t* bottom_row = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    size_t stride = 0;
};

// The picture pixels from (left, top) to (right, bottom), right and bottom excluded, counted from
// the picture's top-left corner as the user sees it; an empty region when that rectangle is
// empty or reaches outside the picture.
RasterRegion raster_region(const Raster& raster, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom);

// raster_resize of the region as if it had been cut out into a Raster of its own first, with the
// same output bytes, but without that copy. A region of exactly width x height is copied.
int raster_resize_region(const RasterRegion& region, Raster* target, uint32_t width, uint32_t height);
