#pragma once
// The in-memory picture every part of the tool works on: a bottom-up 32-bit bitmap
// (memory row 0 is the bottom row), each pixel blue, green, red, 0, rows without gaps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

struct FreeBlock {
    void operator()(void* block) const noexcept { std::free(block); }
};
// Pixel blocks come from malloc/calloc/realloc so that scaling can grow a target block in place.
using PixelBlock = std::unique_ptr<uint8_t[], FreeBlock>;

struct Raster {
    PixelBlock pixels;
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bytes_per_pixel = 0;
};

// Larger pixel blocks are refused as out of memory: a hostile header must not make us try.
inline constexpr uint64_t RASTER_MAX_BYTES = uint64_t{1} << 30;

// width x height x bytes_per_pixel, or 0 when that would pass RASTER_MAX_BYTES.
uint64_t raster_block_size(uint64_t width, uint64_t height, uint64_t bytes_per_pixel);
// A pixel block of `bytes` (not cleared; released with free), or none. Blocks of many megabytes
// are placed on huge pages where the system offers them: decoding into a fresh block otherwise
// spends more time in page faults than in decoding.
uint8_t* raster_block_alloc(uint64_t bytes);
// A Raster without pixels or with a zero side stands for no picture.
bool raster_has_picture(const Raster& raster);
// Frees the pixels and clears the size.
void raster_release(Raster* raster);
// Start of memory row `row` (0 = bottom of the picture).
inline uint8_t* raster_row(const Raster& raster, uint32_t row) {
    return raster.pixels.get() + size_t{row} * raster.width * raster.bytes_per_pixel;
}
