/*
 * Makes the panel tests' picture files: fills a raster with one colour, encodes it as JPEG and
 * writes it to the given path.
 */
#include "test_images.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "imaging/jpeg_codec.h"

std::string write_jpeg(const std::string& path, uint32_t width, uint32_t height, uint8_t red, uint8_t green,
                       uint8_t blue) {
    Raster picture;
    picture.width = width;
    picture.height = height;
    picture.bytes_per_pixel = 4;
    picture.pixels.reset(static_cast<uint8_t*>(std::calloc(size_t{width} * height, 4)));
    for (size_t i = 0; i < size_t{width} * height; ++i) {
        // Pixels are stored blue, green, red; the fourth byte stays zero from calloc.
        picture.pixels[i * 4] = blue;
        picture.pixels[i * 4 + 1] = green;
        picture.pixels[i * 4 + 2] = red;
    }
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    EXPECT_EQ(encode_jpeg(&picture, &bytes, &length, 75, true, false), 0);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), length);
    // The encoder's buffer belongs to the caller.
    std::free(bytes);
    return path;
}
