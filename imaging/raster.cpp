#include "imaging/raster.h"

uint64_t raster_block_size(uint64_t width, uint64_t height, uint64_t bytes_per_pixel) {
    // Each factor fits in 32 bits, so checking after every product keeps the next one exact.
    uint64_t bytes = width * height;
    if (height != 0 && bytes / height != width) return 0;
    if (bytes > kRasterMaxBytes) return 0;
    bytes *= bytes_per_pixel;
    return bytes > kRasterMaxBytes ? 0 : bytes;
}

bool raster_has_picture(const Raster& raster) {
    return raster.pixels && raster.width != 0 && raster.height != 0;
}

void raster_release(Raster* raster) {
    raster->pixels.reset();
    raster->width = 0;
    raster->height = 0;
}
