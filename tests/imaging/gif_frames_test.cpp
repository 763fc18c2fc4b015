#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "giflib_support.h"
#include "imaging/gif_decoder.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every GIF the tests hold: the hand-made fixtures and the fuzzer's regressions.
std::vector<fs::path> gif_files() {
    std::vector<fs::path> files;
    const fs::path data(VARNELIO_TEST_DATA);
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().extension() == ".gif") files.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(data / "gif_regressions")) files.push_back(entry.path());
    EXPECT_GT(files.size(), 20u);
    return files;
}

// Frame by frame, the decoder hands over exactly the frames the strip holds, with the same
// result and count, however the frames before left the reused canvas.
void expect_frames_match_strip(const std::vector<uint8_t>& data, const std::string& what) {
    Raster strip;
    int strip_count = 0;
    uint32_t strip_frames = 0;
    const int strip_result =
        decode_gif_within(data.data(), data.size(), &strip, &strip_count, RASTER_MAX_BYTES, &strip_frames);

    Raster canvas;
    int count = -1;
    uint32_t handed = 0;
    const int result = decode_gif_frames(
        data.data(), data.size(), &canvas, &count, RASTER_MAX_BYTES, [&](const Raster& frame, uint32_t index) {
            EXPECT_EQ(index, handed) << what;
            EXPECT_EQ(&frame, &canvas) << what;
            const size_t row = size_t{frame.width} * 4;   // 0 for a screen with no pixels
            for (uint32_t y = 0; row != 0 && y < frame.height; ++y)
                EXPECT_EQ(std::memcmp(raster_row(frame, y), raster_row(strip, y) + index * row, row), 0)
                    << what << " frame " << index << " row " << y;
            ++handed;
            return true;
        });
    EXPECT_EQ(result, strip_result) << what;

    // A Raster that already has a block of the strip's size is decoded into without a new one,
    // and nothing of what it held shows through.
    if (strip.pixels) {
        Raster reused;
        reused.width = strip.width;
        reused.height = strip.height;
        reused.bytes_per_pixel = 4;
        const size_t bytes = size_t{strip.width} * strip.height * 4;
        reused.pixels.reset(static_cast<uint8_t*>(std::malloc(bytes)));
        std::memset(reused.pixels.get(), 0xA5, bytes);
        const uint8_t* block = reused.pixels.get();
        EXPECT_EQ(decode_gif(data.data(), data.size(), &reused, nullptr), strip_result) << what;
        EXPECT_EQ(reused.pixels.get(), block) << what;
        EXPECT_EQ(std::memcmp(reused.pixels.get(), strip.pixels.get(), bytes), 0) << what;
    }
    EXPECT_EQ(count, strip_count) << what;
    EXPECT_EQ(handed, static_cast<uint32_t>(strip_count)) << what;
    if (strip_frames != 0) {
        EXPECT_EQ(canvas.width, strip.width / strip_frames) << what;
        EXPECT_EQ(canvas.height, strip.height) << what;
    }
}

TEST(GifFrames, EveryFixtureAndRegressionGivesTheStripsFrames) {
    for (const fs::path& file : gif_files()) expect_frames_match_strip(read_file(file), file.filename().string());
}

// Photo-like noise with runs, in files of many frames, some interlaced, some with local tables:
// the canvas is reused across all of them.
TEST(GifFrames, RandomAnimationsGiveTheStripsFrames) {
    std::mt19937 rng(15);
    for (int round = 0; round < 12; ++round) {
        GifRecipe recipe;
        recipe.width = 1 + rng() % 90;
        recipe.height = 1 + rng() % 60;
        recipe.global_colours.resize(64);
        for (Rgb& c : recipe.global_colours) c = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng() % 2 ? 0 : rng())};
        recipe.control_first = round % 2 == 0;
        for (uint32_t k = 0; k < 2 + rng() % 9; ++k) {
            GifFrameSpec f;
            f.width = recipe.width;
            f.height = recipe.height;
            f.interlaced = rng() % 2 == 0;
            if (rng() % 3 == 0) f.local_colours.assign(64, Rgb{uint8_t(k), 0, 9});
            f.indices.resize(size_t{f.width} * f.height);
            uint8_t run = 0;
            for (uint8_t& index : f.indices) index = rng() % 6 == 0 ? (run = uint8_t(rng() % 64)) : run;
            recipe.frames.push_back(std::move(f));
        }
        expect_frames_match_strip(giflib_encode(recipe), "round " + std::to_string(round));
    }
}

// Long runs of one index make each string the previous one plus one index, copied from only a
// few bytes back; a lone index between runs restarts them. Widths of 1 to 9 put row ends inside
// nearly every string.
TEST(GifFrames, RunsCopiedFromJustBehindMatchGiflib) {
    for (uint32_t width = 1; width <= 9; ++width) {
        GifRecipe recipe;
        recipe.width = width;
        recipe.height = 700 / width + 3;
        recipe.global_colours = {{10, 0, 0}, {0, 20, 0}, {0, 0, 30}, {40, 40, 40}};
        GifFrameSpec f;
        f.width = recipe.width;
        f.height = recipe.height;
        f.indices.resize(size_t{f.width} * f.height);
        for (size_t i = 0; i < f.indices.size(); ++i) f.indices[i] = (i % 97 == 50) ? 2 : (i / 300) % 2;
        recipe.frames = {f, f};
        const std::vector<uint8_t> data = giflib_encode(recipe);
        const GiflibFile reference = giflib_slurp(data);
        ASSERT_TRUE(reference.ok);
        Raster canvas;
        int count = 0;
        ASSERT_EQ(decode_gif_frames(
                      data.data(), data.size(), &canvas, &count, RASTER_MAX_BYTES,
                      [&](const Raster& frame, uint32_t) {
                          for (size_t i = 0; i < f.indices.size(); ++i) {
                              const Rgb want = reference.images[0].colours[f.indices[i]];
                              const uint8_t* p = raster_row(frame, frame.height - 1 - i / width) + 4 * (i % width);
                              EXPECT_EQ((Rgb{p[2], p[1], p[0]}), want) << "width " << width << " at " << i;
                          }
                          return true;
                      }),
                  0);
        EXPECT_EQ(count, 2);
    }
}

TEST(GifFrames, SinkCanEndDecoding) {
    const std::vector<uint8_t> data = read_file(fs::path(VARNELIO_TEST_DATA) / "animated_4x50x40.gif");
    Raster canvas;
    int count = -1;
    uint32_t calls = 0;
    EXPECT_EQ(decode_gif_frames(data.data(), data.size(), &canvas, &count, RASTER_MAX_BYTES,
                                [&](const Raster&, uint32_t index) { return ++calls, index < 1; }),
              1);
    EXPECT_EQ(calls, 2u);
    EXPECT_EQ(count, 1);   // the frame the sink refused does not count
}

// The ceiling is the canvas's: an animation whose strip would pass it still decodes frame by frame.
TEST(GifFrames, CeilingAppliesToOneFrame) {
    const std::vector<uint8_t> data = read_file(fs::path(VARNELIO_TEST_DATA) / "animated_4x50x40.gif");
    const uint64_t one_frame = 50 * 40 * 4;
    Raster strip;
    EXPECT_EQ(decode_gif_within(data.data(), data.size(), &strip, nullptr, 2 * one_frame), 2);
    Raster canvas;
    int count = 0;
    const auto accept = [](const Raster&, uint32_t) { return true; };
    EXPECT_EQ(decode_gif_frames(data.data(), data.size(), &canvas, &count, one_frame, accept), 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(decode_gif_frames(data.data(), data.size(), &canvas, &count, one_frame - 1, accept), 2);
    EXPECT_FALSE(canvas.pixels);
    EXPECT_EQ(count, 0);
}

}   // namespace
