/*
 * Builds repeatable photo-like pictures and hands them out as RGB samples, a Raster, a JPEG stream
 * or a GIF recipe. Every form starts from photo_rgb, so equal sizes and seeds give equal content.
 * The JPEG goes through the Raster, while the GIF quantises the samples directly, with a new seed
 * for each frame.
 */
#include "bench_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

#include "imaging/jpeg_codec.h"

std::vector<uint8_t> photo_rgb(uint32_t width, uint32_t height, uint32_t seed) {
    std::vector<uint8_t> out(size_t{width} * height * 3);
    std::mt19937 rng(seed);
    const double phase = seed * 0.37;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Both coordinates run from 0 to just under 6 whatever the size, so a larger picture
            // shows the same fields in finer steps.
            const double u = x * 6.0 / width, v = y * 6.0 / height;
            const double base[3] = {128 + 90 * std::sin(u + phase) * std::cos(v * 0.7),
                                    128 + 80 * std::sin(u * 0.5 + v + phase * 0.5),
                                    128 + 70 * std::cos(u * 1.3 - v * 0.4 + phase)};
            for (int c = 0; c < 3; ++c) {
                // The remainder, 0 to 24, is made signed before 12 is taken off, giving -12 to 12;
                // unsigned arithmetic would wrap below zero.
                const double grain = static_cast<int>(rng() % 25) - 12;
                out[(size_t{y} * width + x) * 3 + c] = static_cast<uint8_t>(std::clamp(base[c] + grain, 0.0, 255.0));
            }
        }
    }
    return out;
}

Raster photo_raster(uint32_t width, uint32_t height, uint32_t seed) {
    const std::vector<uint8_t> rgb = photo_rgb(width, height, seed);
    Raster r;
    r.width = width;
    r.height = height;
    r.bytes_per_pixel = 4;
    r.pixels.reset(static_cast<uint8_t*>(std::malloc(size_t{width} * height * 4)));
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* out = raster_row(r, height - 1 - y);
        const uint8_t* in = &rgb[size_t{y} * width * 3];
        for (uint32_t x = 0; x < width; ++x) {
            out[4 * x] = in[3 * x + 2];
            out[4 * x + 1] = in[3 * x + 1];
            out[4 * x + 2] = in[3 * x];
            out[4 * x + 3] = 0;
        }
    }
    return r;
}

GifRecipe photo_gif(uint32_t width, uint32_t height, uint32_t frames) {
    GifRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    // Index 181 splits into red 5, green 5 and blue 1, which stretch to 182, 182 and 85. The frame
    // indices below must pack their bits in the same order.
    for (uint32_t i = 0; i < 256; ++i)
        recipe.global_colours.push_back({static_cast<uint8_t>((i >> 5) * 255 / 7),
                                         static_cast<uint8_t>(((i >> 2) & 7) * 255 / 7),
                                         static_cast<uint8_t>((i & 3) * 255 / 3)});
    for (uint32_t k = 0; k < frames; ++k) {
        const std::vector<uint8_t> rgb = photo_rgb(width, height, k + 1);
        GifFrameSpec f;
        f.width = width;
        f.height = height;
        f.indices.resize(size_t{width} * height);
        for (size_t i = 0; i < f.indices.size(); ++i)
            f.indices[i] =
                static_cast<uint8_t>((rgb[3 * i] >> 5) << 5 | (rgb[3 * i + 1] >> 5) << 2 | rgb[3 * i + 2] >> 6);
        recipe.frames.push_back(std::move(f));
    }
    return recipe;
}

std::vector<uint8_t> photo_jpeg(uint32_t width, uint32_t height, uint32_t seed) {
    const Raster photo = photo_raster(width, height, seed);
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    // The encoder allocates the block, so it is copied into the vector and then freed here.
    if (encode_jpeg(&photo, &bytes, &length, 60, true, false) != 0) std::abort();
    std::vector<uint8_t> jpeg(bytes, bytes + length);
    std::free(bytes);
    return jpeg;
}
