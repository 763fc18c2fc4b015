#include "imaging/raster.h"

#include <sys/mman.h>

uint64_t raster_block_size(uint64_t width, uint64_t height, uint64_t bytes_per_pixel) {
    // Each factor fits in 32 bits, so checking after every product keeps the next one exact.
    uint64_t bytes = width * height;
    if (height != 0 && bytes / height != width) return 0;
    if (bytes > RASTER_MAX_BYTES) return 0;
    bytes *= bytes_per_pixel;
    return bytes > RASTER_MAX_BYTES ? 0 : bytes;
}

uint8_t* raster_block_alloc(uint64_t bytes) {
    constexpr uint64_t huge_page = uint64_t{2} << 20;
    if (bytes < 4 * huge_page) return static_cast<uint8_t*>(std::malloc(bytes));
    const uint64_t rounded = (bytes + huge_page - 1) / huge_page * huge_page;
    void* block = std::aligned_alloc(huge_page, rounded);
#ifdef MADV_HUGEPAGE
    if (block) madvise(block, rounded, MADV_HUGEPAGE);   // only a hint: failure changes nothing
#endif
    return static_cast<uint8_t*>(block);
}

bool raster_has_picture(const Raster& raster) { return raster.pixels && raster.width != 0 && raster.height != 0; }

void raster_release(Raster* raster) {
    raster->pixels.reset();
    raster->width = 0;
    raster->height = 0;
}
