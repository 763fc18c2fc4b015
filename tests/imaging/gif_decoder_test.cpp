#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/gif_decoder.h"

namespace {

using Pixel = std::array<uint8_t, 4>;   // blue, green, red, 0 as stored

std::vector<uint8_t> fixture(const std::string& name) {
    std::ifstream in(std::string(VARNELIO_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// Pixel at column x of picture row y counted from the top.
Pixel pixel_at(const Raster& r, uint32_t x, uint32_t y) {
    const uint8_t* p = raster_row(r, r.height - 1 - y) + 4 * size_t{x};
    return {p[0], p[1], p[2], p[3]};
}

Pixel rgb(uint8_t red, uint8_t green, uint8_t blue) { return {blue, green, red, 0}; }

const Pixel RED = rgb(255, 0, 0), GREEN = rgb(0, 255, 0), BLUE = rgb(0, 0, 255), WHITE = rgb(255, 255, 255);
// Where nothing is drawn, or a transparent pixel lies, a browser shows the page: white.
const Pixel SHOWN_THROUGH = WHITE;

struct Case {
    const char* file;
    int result;
    int frame_count;
    uint32_t width, height;
    std::vector<Pixel> rows;   // every pixel, top row first
};

class GifFixture : public testing::TestWithParam<Case> {};

TEST_P(GifFixture, DecodesToTheExpectedStrip) {
    const Case& c = GetParam();
    const std::vector<uint8_t> data = fixture(c.file);
    Raster raster;
    int frames = -1;
    EXPECT_EQ(decode_gif(data.data(), data.size(), &raster, &frames), c.result);
    EXPECT_EQ(frames, c.frame_count);
    ASSERT_EQ(raster.width, c.width);
    ASSERT_EQ(raster.height, c.height);
    ASSERT_TRUE(raster.pixels);
    EXPECT_EQ(raster.bytes_per_pixel, 4);
    for (uint32_t y = 0; y < c.height; ++y)
        for (uint32_t x = 0; x < c.width; ++x)
            EXPECT_EQ(pixel_at(raster, x, y), c.rows[y * c.width + x]) << "x " << x << " y " << y;
}

std::vector<Pixel> greys(std::initializer_list<uint8_t> values) {
    std::vector<Pixel> out;
    for (uint8_t v : values) out.push_back(rgb(v, v, v));
    return out;
}

std::vector<Pixel> partial_frames() {
    std::vector<Pixel> out;
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 6; ++x) out.push_back(GREEN);
        // Second frame: the small image drawn over the first frame, as a browser shows it.
        for (uint32_t x = 0; x < 6; ++x) out.push_back((y == 1 || y == 2) && (x == 3 || x == 4) ? BLUE : GREEN);
    }
    return out;
}

std::vector<Pixel> overhanging() {
    std::vector<Pixel> out(16, SHOWN_THROUGH);
    out[2 * 4 + 2] = out[3 * 4 + 2] = GREEN;
    out[2 * 4 + 3] = out[3 * 4 + 3] = BLUE;
    return out;
}

// Rows 0, 8 and 4 arrived (each showing its own number as grey), the rest did not.
std::vector<Pixel> interlaced_cut() {
    std::vector<Pixel> out(10, SHOWN_THROUGH);
    for (uint8_t y : {0, 4, 8}) out[y] = rgb(y, y, y);
    return out;
}

const Pixel LIFTED = rgb(1, 1, 1), BLACK = rgb(0, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Fixtures, GifFixture,
    testing::Values(
        // The frame takes the larger of screen and image size.
        Case{"single_image.gif", 0, 1, 3, 2, {RED, GREEN, BLUE, WHITE, BLUE, GREEN}},
        Case{"no_table.gif", 0, 1, 4, 1, greys({0, 7, 128, 255})},
        Case{"interlaced_10.gif", 0, 1, 1, 10, greys({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        Case{"interlaced_3.gif", 0, 1, 1, 3, greys({0, 1, 2})},
        Case{"local_table.gif", 0, 2, 4, 1, {LIFTED, rgb(10, 20, 30), BLACK, rgb(200, 100, 50)}},
        // The transparent entry keeps its black, but the page shows through it.
        Case{"transparency.gif", 0, 1, 3, 1, {LIFTED, SHOWN_THROUGH, rgb(9, 9, 9)}},
        Case{"late_control.gif", 0, 2, 2, 1, {BLACK, BLACK}}, Case{"partial_frames.gif", 0, 2, 12, 4, partial_frames()},
        Case{"extensions.gif", 0, 1, 2, 1, {WHITE, RED}}, Case{"unknown_extension.gif", 0, 2, 2, 1, {GREEN, BLUE}},
        // Corrupt second image: the first frame stays, and shows where the second never drew.
        Case{"bad_code.gif", 1, 1, 4, 1, {RED, RED, RED, RED}},
        Case{"undefined_after_clear.gif", 1, 0, 2, 1, {SHOWN_THROUGH, SHOWN_THROUGH}},
        Case{"min_code_size_1.gif", 1, 1, 2, 1, {GREEN, GREEN}},
        Case{"min_code_size_9.gif", 1, 1, 2, 1, {GREEN, GREEN}},
        // Only blocks 1 to 1001 are handled.
        Case{"many_blocks.gif", 1, 2, 2, 1, {GREEN, BLUE}}, Case{"overhanging.gif", 0, 1, 4, 4, overhanging()},
        Case{"extra_pixels.gif", 0, 1, 2, 2, {GREEN, BLUE, WHITE, GREEN}},
        // Data ended by its block terminator without an end code: the image ends there and counts.
        Case{"missing_end_code.gif", 0, 1, 2, 1, {GREEN, BLUE}}, Case{"padded_data.gif", 0, 2, 2, 1, {GREEN, BLUE}},
        // Rows an image never completed show what the screen showed before it, also in
        // full-frame images: the page, before the first.
        Case{"early_end_code.gif",
             0,
             1,
             2,
             3,
             {GREEN, BLUE, SHOWN_THROUGH, SHOWN_THROUGH, SHOWN_THROUGH, SHOWN_THROUGH}},
        Case{"interlaced_cut.gif", 0, 1, 1, 10, interlaced_cut()}),
    [](const testing::TestParamInfo<Case>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(GifDecoder, TruncatedFileKeepsTheRowsThatArrived) {
    const std::vector<uint8_t> data = fixture("truncated.gif");
    Raster raster;
    int frames = -1;
    EXPECT_EQ(decode_gif(data.data(), data.size(), &raster, &frames), 1);
    EXPECT_EQ(frames, 1);
    ASSERT_EQ(raster.width, 8u);   // both images were found, only one decoded
    ASSERT_EQ(raster.height, 4u);
    for (uint32_t x = 0; x < 4; ++x) EXPECT_EQ(pixel_at(raster, x, 0), GREEN);
    const Pixel first_row[] = {RED, GREEN, BLUE, WHITE};
    for (uint32_t x = 0; x < 4; ++x) EXPECT_EQ(pixel_at(raster, 4 + x, 0), first_row[x]);
    EXPECT_EQ(pixel_at(raster, 7, 3), GREEN);   // the first frame, where the second never drew
}

// Every prefix of a valid file must stop cleanly: no read past the given length. Only a cut
// after an image's end code (before or after its block terminator) loses nothing, and then the
// file reads as whole: many encoders leave out the trailer.
TEST(GifDecoder, EveryPrefixOfAFileDecodesWithinBounds) {
    const std::vector<uint8_t> data = fixture("partial_frames.gif");
    constexpr size_t FIRST_IMAGE_END = 54;   // 13 screen + 24 colour table + 17 image
    for (size_t length = 0; length < data.size(); ++length) {
        std::vector<uint8_t> cut(data.begin(), data.begin() + static_cast<ptrdiff_t>(length));
        Raster raster;
        const bool whole = length == FIRST_IMAGE_END - 1 || length == FIRST_IMAGE_END || length >= data.size() - 2;
        EXPECT_EQ(decode_gif(cut.data(), cut.size(), &raster, nullptr), whole ? 0 : 1) << length;
    }
}

TEST(GifDecoder, WithoutImagesTheRasterIsUntouched) {
    const uint8_t no_images[] = {
        'G',  'I', 'F', '8', '9', 'a',   // signature and version
        4,    0,   4,   0,               // logical screen 4 x 4 (little-endian)
        0,                               // flags: no global colour table
        0,    0,                         // background index, aspect ratio
        0x3B,                            // trailer straight away: the pre-scan finds no image
    };
    Raster raster;
    raster.pixels.reset(static_cast<uint8_t*>(std::calloc(4, 1)));
    raster.width = raster.height = 1;
    int frames = 7;
    EXPECT_EQ(decode_gif(no_images, sizeof no_images, &raster, &frames), 1);
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(raster.pixels);
    EXPECT_EQ(raster.width, 1u);
    EXPECT_EQ(decode_gif(nullptr, 0, &raster, &frames), 1);
}

TEST(GifDecoder, RefusesAPixelBlockAboveTheLimit) {
    // A 65535 x 65535 screen with one tiny image: 16 GiB of pixels must not be attempted.
    const uint8_t hostile[] = {
        'G',  'I',  'F',  '8',  '9', 'a',   // signature and version
        0xFF, 0xFF, 0xFF, 0xFF,             // logical screen 65535 x 65535: the frame takes this size
        0,    0,    0,                      // flags (no global table), background index, aspect ratio
        0x2C,                               // image descriptor
        0,    0,    0,    0,                //   left 0, top 0
        1,    0,    1,    0,                //   1 x 1: a valid image, so the frame is all that is hostile
        0,                                  //   flags: no local table, not interlaced
        2,                                  // LZW minimum code size 2 (3-bit codes)
        2,    0x4C, 0x01,                   // one 2-byte sub-block: codes 4 (clear), 1, 5 (end)
        0,                                  // end of the sub-blocks
        0x3B,                               // trailer
    };
    Raster raster;
    int frames = 0;
    EXPECT_EQ(decode_gif(hostile, sizeof hostile, &raster, &frames), 2);
    EXPECT_FALSE(raster.pixels);
    EXPECT_EQ(frames, 0);
}

}   // namespace
