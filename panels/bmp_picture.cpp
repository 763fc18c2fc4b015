/*
 * Decodes a BMP file held in memory into a four-byte-per-pixel raster, checking signature, bitmap
 * and size before it allocates.
 */
#include "panels/bmp_picture.h"

#include "imaging/dib.h"

namespace {
constexpr size_t FILE_HEADER_BYTES = 14;
}

bool decode_bmp_picture(std::span<const uint8_t> bytes, Raster* raster) {
    // Released before the checks, so a refused file also costs the caller the picture it held.
    raster_release(raster);
    if (bytes.size() <= FILE_HEADER_BYTES || bytes[0] != 'B' || bytes[1] != 'M') return false;
    Dib dib;
    if (dib_parse(bytes.subspan(FILE_HEADER_BYTES), dib) != DIB_OK) return false;
    const uint32_t width = uint32_t(dib.width), height = uint32_t(dib.height);
    const uint64_t size = raster_block_size(width, height, 4);
    if (size == 0) return false;
    raster->pixels.reset(raster_block_alloc(size));
    if (!raster->pixels) return false;
    // Dimensions are set only once the pixel block exists.
    raster->width = width;
    raster->height = height;
    raster->bytes_per_pixel = 4;
    // Raster rows are bottom row first, as the bitmap's; dib_pixel counts rows from the top.
    for (uint32_t row = 0; row < height; ++row) {
        uint8_t* out = raster_row(*raster, row);
        for (uint32_t x = 0; x < width; ++x, out += 4) {
            // In a bitmap 3 rows high, raster row 0 takes y = 2 and row 2 takes y = 0.
            const DibColour c = dib_pixel(dib, int(x), int(height - 1 - row));
            out[0] = c.blue;
            out[1] = c.green;
            out[2] = c.red;
            out[3] = 0;
        }
    }
    return true;
}
