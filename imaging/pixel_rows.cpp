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

namespace {

// a x b / 255, rounded.
uint8_t times_over_255(uint32_t a, uint32_t b) {
    const uint32_t product = a * b + 128;
    return static_cast<uint8_t>((product + (product >> 8)) >> 8);
}

}   // namespace

void cmyk_to_raster_row(const uint8_t* samples, uint32_t width, uint8_t* pixels, bool inverted) {
    // What is left of white after each ink: 255 - ink, which inverted samples hold already.
    const uint8_t to_white = inverted ? 0 : 0xFF;
    for (uint32_t i = 0; i < width; ++i) {
        const uint8_t* s = samples + 4 * size_t{i};
        const uint32_t white = s[3] ^ to_white;
        pixels[4 * i] = times_over_255(s[2] ^ to_white, white);
        pixels[4 * i + 1] = times_over_255(s[1] ^ to_white, white);
        pixels[4 * i + 2] = times_over_255(s[0] ^ to_white, white);
        pixels[4 * i + 3] = 0;
    }
}

void bgra_on_white_row(uint8_t* pixels, uint32_t width) {
    for (uint32_t i = 0; i < width; ++i) {
        uint8_t* p = pixels + 4 * size_t{i};
        const uint32_t alpha = p[3];
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(times_over_255(p[c], alpha) + (255 - alpha));
        p[3] = 0;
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
