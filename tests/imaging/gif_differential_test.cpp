#include <gtest/gtest.h>

#include <random>

#include "giflib_support.h"
#include "imaging/gif_decoder.h"

namespace {

// Index pictures with both noise and runs, so that long LZW strings and table resets occur.
std::vector<uint8_t> random_indices(std::mt19937& rng, size_t count, uint32_t colours) {
    std::vector<uint8_t> out(count);
    uint8_t run_value = 0;
    for (size_t i = 0; i < count; ++i) {
        if (rng() % 8 == 0) run_value = static_cast<uint8_t>(rng() % colours);
        out[i] = (rng() % 3 == 0) ? static_cast<uint8_t>(rng() % colours) : run_value;
    }
    return out;
}

std::vector<Rgb> random_colours(std::mt19937& rng, uint32_t count) {
    std::vector<Rgb> out(count);
    for (Rgb& c : out) {
        if (rng() % 5 == 0)
            c = {0, 0, 0};   // black entries exercise the lifting rule
        else
            c = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
    }
    return out;
}

GifRecipe random_file(std::mt19937& rng) {
    GifRecipe recipe;
    recipe.width = 1 + rng() % 180;
    recipe.height = 1 + rng() % 120;
    const uint32_t global_bits = 1 + rng() % 8;
    recipe.global_colours = random_colours(rng, 1u << global_bits);
    recipe.control_first = rng() % 2 == 0;
    recipe.transparent = (recipe.control_first && rng() % 2 == 0) ? static_cast<int>(rng() % (1u << global_bits)) : -1;
    const uint32_t frames = (rng() % 3 == 0) ? 1 : 2 + rng() % 5;
    for (uint32_t k = 0; k < frames; ++k) {
        GifFrameSpec f;
        f.width = recipe.width;
        f.height = recipe.height;
        f.interlaced = rng() % 2 == 0;
        uint32_t colours = 1u << global_bits;
        if (rng() % 3 == 0) {
            colours = 1u << (1 + rng() % 8);
            f.local_colours = random_colours(rng, colours);
        }
        f.indices = random_indices(rng, size_t{f.width} * f.height, colours);
        recipe.frames.push_back(std::move(f));
    }
    return recipe;
}

// Every pixel of every frame equals giflib's index -> colour result, apart from black entries
// of the global table, which a graphic control before the first image lifts to (1, 1, 1), and
// that control's transparent index, where the first frame shows the page (white). The frames all
// cover the screen, so compositing leaves each as its image.
TEST(GifDifferential, EveryPixelMatchesGiflib) {
    std::mt19937 rng(2026);
    for (int round = 0; round < 60; ++round) {
        const GifRecipe recipe = random_file(rng);
        const std::vector<uint8_t> data = giflib_encode(recipe);
        const GiflibFile reference = giflib_slurp(data);
        ASSERT_TRUE(reference.ok) << round;
        ASSERT_EQ(reference.images.size(), recipe.frames.size());

        Raster raster;
        int frames = 0;
        ASSERT_EQ(decode_gif(data.data(), data.size(), &raster, &frames), 0) << round;
        ASSERT_EQ(frames, static_cast<int>(recipe.frames.size()));
        ASSERT_EQ(raster.width, frames * recipe.width);
        ASSERT_EQ(raster.height, recipe.height);
        for (size_t k = 0; k < reference.images.size(); ++k) {
            const GiflibImage& im = reference.images[k];
            for (uint32_t y = 0; y < im.height; ++y) {
                for (uint32_t x = 0; x < im.width; ++x) {
                    const uint8_t index = im.indices[size_t{y} * im.width + x];
                    Rgb want = im.colours[index];
                    if (k == 0 && recipe.control_first && index == recipe.transparent)
                        want = {255, 255, 255};
                    else if (recipe.control_first && !im.local_table && want == Rgb{0, 0, 0} &&
                             index != recipe.transparent)
                        want = {1, 1, 1};
                    const uint8_t* p = raster_row(raster, recipe.height - 1 - y) + (k * recipe.width + x) * 4;
                    ASSERT_EQ((Rgb{p[2], p[1], p[0]}), want)
                        << "round " << round << " frame " << k << " x " << x << " y " << y;
                    ASSERT_EQ(p[3], 0);
                }
            }
        }
    }
}

}   // namespace
