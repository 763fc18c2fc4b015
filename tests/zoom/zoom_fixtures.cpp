/*
 * Builds a picture whose pixels tell their own position, and encoders with a known outcome to put
 * in the place of encode_jpeg. What raw_encoder writes, read_raw takes apart again;
 * failing_encoder passes calls on to encode_jpeg until its shared counter reaches the chosen
 * number.
 */
#include "zoom_fixtures.h"

#include <cstdlib>
#include <cstring>

#include "imaging/jpeg_codec.h"
#include "model/byte_order.h"

Raster pattern_picture(uint32_t width, uint32_t height) {
    Raster r;
    r.pixels.reset(static_cast<uint8_t*>(std::malloc(size_t{width} * height * 4)));
    r.width = width;
    r.height = height;
    r.bytes_per_pixel = 4;
    for (uint32_t row = 0; row < height; ++row)
        for (uint32_t x = 0; x < width; ++x) {
            // Memory row 0 is the bottom of the picture: with a height of 3 it gets y = 2.
            const uint32_t y = height - 1 - row;   // picture row from the top
            uint8_t* p = raster_row(r, row) + size_t{x} * 4;
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x * 7 + y * 13);
            p[3] = 0;
        }
    return r;
}

int raw_encoder(const Raster* raster, uint8_t** out, uint32_t* length, int, bool, bool) {
    const size_t pixels = size_t{raster->width} * raster->height * 4;
    *length = static_cast<uint32_t>(pixels + 8);
    *out = static_cast<uint8_t*>(std::malloc(*length));
    store_be32(*out, raster->width);
    store_be32(*out + 4, raster->height);
    std::memcpy(*out + 8, raster->pixels.get(), pixels);
    return 0;
}

// Input shorter than the 8-byte header gives an empty 0 x 0 image.
RawImage read_raw(std::span<const uint8_t> bytes) {
    RawImage image;
    if (bytes.size() < 8) return image;
    image.width = load_be32(bytes.data());
    image.height = load_be32(bytes.data() + 4);
    image.pixels.assign(bytes.begin() + 8, bytes.end());
    return image;
}

std::atomic<int> failing_encoder_call{0};
std::atomic<int> encoder_calls{0};

int failing_encoder(const Raster* raster, uint8_t** out, uint32_t* length, int level, bool optimize, bool baseline) {
    // The increment is atomic, so with several threads just one call gets the chosen number.
    if (++encoder_calls == failing_encoder_call) {
        *out = nullptr;
        *length = 0;
        return 1;
    }
    return encode_jpeg(raster, out, length, level, optimize, baseline);
}
