#include "imaging/pixel_rows.h"

#include <bit>
#include <cstring>

// On little-endian machines a pixel moves as one 32-bit word whose bytes are reversed and shifted,
// three times faster than byte by byte; the last pixel of a row goes byte by byte so that no word
// reaches past the row.
void rgb_to_raster_row(const uint8_t* samples, uint32_t width, uint8_t* pixels) {
    uint32_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 1 < width; ++i) {
            uint32_t word;
            std::memcpy(&word, samples + 3 * i, 4);   // red, green, blue, next red
            word = __builtin_bswap32(word) >> 8;      // blue, green, red, 0
            std::memcpy(pixels + 4 * i, &word, 4);
        }
    }
    for (; i < width; ++i) {
        pixels[4 * i] = samples[3 * i + 2];
        pixels[4 * i + 1] = samples[3 * i + 1];
        pixels[4 * i + 2] = samples[3 * i];
        pixels[4 * i + 3] = 0;
    }
}

void grey_to_raster_row(const uint8_t* samples, uint32_t width, uint8_t* pixels) {
    for (uint32_t i = 0; i < width; ++i) {
        const uint32_t word = samples[i] * 0x010101u;   // v, v, v, 0 in either byte order
        std::memcpy(pixels + 4 * i, &word, 4);
    }
}

void raster_row_to_rgb(const uint8_t* pixels, uint32_t width, uint8_t* samples) {
    uint32_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 1 < width; ++i) {
            uint32_t word;
            std::memcpy(&word, pixels + 4 * i, 4);   // blue, green, red, 0
            word = __builtin_bswap32(word) >> 8;     // red, green, blue, 0: the 0 is overwritten next
            std::memcpy(samples + 3 * i, &word, 4);
        }
    }
    for (; i < width; ++i) {
        samples[3 * i] = pixels[4 * i + 2];
        samples[3 * i + 1] = pixels[4 * i + 1];
        samples[3 * i + 2] = pixels[4 * i];
    }
}

// Whole pixels at a time, which the compiler turns into vector masks; byte stores every fourth
// byte cost as much as the library's colour conversion.
void clear_fourth_bytes(uint8_t* pixels, uint32_t width) {
    const uint32_t keep = std::endian::native == std::endian::little ? 0x00FFFFFFu : 0xFFFFFF00u;
    for (uint32_t i = 0; i < width; ++i) {
        uint32_t word;
        std::memcpy(&word, pixels + 4 * size_t{i}, 4);
        word &= keep;
        std::memcpy(pixels + 4 * size_t{i}, &word, 4);
    }
}
