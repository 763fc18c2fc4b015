/*
 * Holds the picture scaling to a slow reference, byte for byte. The reference applies
 * resample_line to one channel at a time, across and then down, and a small case worked by hand
 * pins resample_line itself. Seeded random pictures and chosen large sizes then go through
 * raster_shrink and raster_resize and are compared with it. Regions are checked differently:
 * scaling one in place must equal cutting it out and scaling the copy.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "imaging/raster_scale.h"

namespace {

// The bytes must number width x height x 4, because bytes_of reads that many back whatever was
// allocated here. Rows are packed without padding, bottom row first.
Raster make_raster(uint32_t width, uint32_t height, const std::vector<uint8_t>& bytes) {
    Raster r;
    r.pixels.reset(static_cast<uint8_t*>(std::malloc(bytes.size())));
    std::memcpy(r.pixels.get(), bytes.data(), bytes.size());
    r.width = width;
    r.height = height;
    r.bytes_per_pixel = 4;
    return r;
}

std::vector<uint8_t> bytes_of(const Raster& r) {
    return {r.pixels.get(), r.pixels.get() + size_t{r.width} * r.height * 4};
}

// The straightforward form of the scaling rules: one channel of one line at a time, whole passes
// over an intermediate picture. The fast code must match it byte for byte.
std::vector<uint8_t> reference_scale(const Raster& src, uint32_t width, uint32_t height) {
    const uint32_t sw = src.width, sh = src.height;
    // The across pass fills the target width at the source height, so the down pass reads columns
    // that already have their final width. Both passes round, so their order is part of the
    // result.
    std::vector<uint8_t> across(size_t{width} * sh * 4);
    for (uint32_t y = 0; y < sh; ++y) {
        const uint8_t* in = raster_row(src, y);
        uint8_t* out = &across[size_t{y} * width * 4];
        // An unchanged width also takes this branch, where resample_line returns the samples as
        // they were.
        if (width <= sw) {
            for (int c = 0; c < 4; ++c) resample_line(sw, in + c, 4, width, out + c, 4);
        } else {
            // The ratio is rounded to float before it is multiplied as a double. Keeping full
            // precision here could pick another source column where the product falls next to a
            // whole number.
            const float ratio = static_cast<float>(static_cast<double>(sw) / width);
            for (uint32_t x = 0; x < width; ++x)
                std::memcpy(out + 4 * x, in + 4 * static_cast<uint32_t>(x * static_cast<double>(ratio)), 4);
        }
    }
    std::vector<uint8_t> out(size_t{width} * height * 4);
    const size_t stride = size_t{width} * 4;
    if (height <= sh) {
        // Each byte column is one line: the stride steps from row to row, and j runs through the
        // four channels of every pixel.
        for (size_t j = 0; j < stride; ++j)
            resample_line(sh, &across[j], static_cast<ptrdiff_t>(stride), height, &out[j],
                          static_cast<ptrdiff_t>(stride));
    } else {
        const float ratio = static_cast<float>(static_cast<double>(sh) / height);
        for (uint32_t y = height; y-- > 0;)
            std::memcpy(&out[y * stride], &across[static_cast<uint32_t>(y * static_cast<double>(ratio)) * stride],
                        stride);
    }
    return out;
}

// Three samples into two: each output covers one and a half inputs, so the middle 60 gives 30 to
// either side. The sums 60 and 120 are then scaled by 2 / 3.
TEST(ResampleLine, SplitsTheStraddlingSampleByCoverage) {
    const uint8_t in[] = {30, 60, 90};
    uint8_t out[2] = {};
    resample_line(3, in, 1, 2, out, 1);
    EXPECT_EQ(out[0], 40);   // (30 + 30) x 2 / 3
    EXPECT_EQ(out[1], 80);   // (30 + 90) x 2 / 3
    uint8_t same[3] = {};
    resample_line(3, in, 1, 3, same, 1);
    EXPECT_EQ(std::vector<uint8_t>(same, same + 3), std::vector<uint8_t>(in, in + 3));
}

// The sizes given to raster_shrink are limits for each axis. A limit of 5 on a width of 2 leaves
// it at 2 instead of widening.
TEST(RasterShrink, ALargerLimitCopiesTheSourceUnchanged) {
    const Raster src = make_raster(2, 2, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0});
    Raster target;
    EXPECT_EQ(raster_shrink(&src, &target, 5, 2), 0);
    EXPECT_EQ(target.width, 2u);
    EXPECT_EQ(target.height, 2u);
    EXPECT_EQ(bytes_of(target), bytes_of(src));
}

TEST(RasterResize, WideningRepeatsSourceColumns) {
    const Raster src = make_raster(3, 1, {10, 0, 0, 0, 20, 0, 0, 0, 30, 0, 0, 0});
    Raster target;
    ASSERT_EQ(raster_resize(&src, &target, 9, 1), 0);
    const uint8_t* p = target.pixels.get();
    // The ratio 3 / 9 as a float lies just above one third, so column 3 maps to 1.00000003 and
    // takes source column 1. A ratio rounded down would still give column 0 there.
    const uint8_t expected[] = {10, 10, 10, 20, 20, 20, 30, 30, 30};
    for (int x = 0; x < 9; ++x) EXPECT_EQ(p[4 * x], expected[x]) << x;
}

TEST(RasterResize, HeighteningTakesRowsCountedFromTheBottom) {
    // Memory row 0 is the bottom of the picture.
    const Raster src = make_raster(1, 3, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0});
    Raster target;
    ASSERT_EQ(raster_resize(&src, &target, 1, 6), 0);
    // The ratio is 0.5, so target row 3 maps to 1.5, which truncates to source row 1 with the
    // value 2.
    const uint8_t expected[] = {1, 1, 2, 2, 3, 3};
    for (int y = 0; y < 6; ++y) EXPECT_EQ(target.pixels[4 * y], expected[y]) << y;
}

TEST(RasterScaling, StatusesForMissingSourceAndTooLargeTargets) {
    Raster target;
    EXPECT_EQ(raster_shrink(nullptr, &target, 10, 10), 1);
    EXPECT_EQ(raster_resize(nullptr, &target, 10, 10), 1);
    // A raster without pixels is reported like a null source, and so is a target side of zero
    // below.
    Raster empty;
    EXPECT_EQ(raster_resize(&empty, &target, 10, 10), 1);
    const Raster src = make_raster(1, 1, {1, 2, 3, 0});
    EXPECT_EQ(raster_resize(&src, &target, 0, 10), 1);
    // The pixel count is 2^32, which wraps to 0 in 32 bits, so the size check has to work in a
    // wider type.
    EXPECT_EQ(raster_resize(&src, &target, 65536, 65536), 2);   // 16 GiB
    // None of the failed calls may leave a block behind in the target.
    EXPECT_FALSE(target.pixels);
}

// Random sizes and contents in every direction, reusing one target block throughout.
TEST(RasterScaling, FastPathMatchesTheReferenceByteForByte) {
    std::mt19937 rng(12345);
    Raster target;
    for (int round = 0; round < 300; ++round) {
        const uint32_t sw = 1 + rng() % 97, sh = 1 + rng() % 89;
        std::vector<uint8_t> bytes(size_t{sw} * sh * 4);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
        if (round % 3 == 0)
            for (uint8_t& b : bytes) b = b < 128 ? 0 : 255;   // extremes stress the rounding
        const Raster src = make_raster(sw, sh, bytes);
        // The range reaches just past twice the source size, so each axis shrinks, stays or grows
        // independently of the other. A source side of 1 gives targets from 1 to 4.
        const uint32_t w = 1 + rng() % (2 * sw + 2), h = 1 + rng() % (2 * sh + 2);
        ASSERT_EQ(raster_resize(&src, &target, w, h), 0);
        ASSERT_EQ(bytes_of(target), reference_scale(src, w, h)) << sw << "x" << sh << " -> " << w << "x" << h;
        ASSERT_EQ(raster_shrink(&src, &target, w, h), 0);
        // The same limits go to raster_shrink, which clamps each axis on its own: 10 x 10 with
        // limits 20 x 5 becomes 10 x 5.
        const uint32_t sw2 = std::min(w, sw), sh2 = std::min(h, sh);
        ASSERT_EQ(target.width, sw2);
        ASSERT_EQ(target.height, sh2);
        ASSERT_EQ(bytes_of(target), reference_scale(src, sw2, sh2));
    }
}

// Runs of up to 257 white pixels sum to exactly 65535; one more must not wrap. Each width here
// gives every target pixel the same run: 257 or 258 whole source pixels.
TEST(RasterShrink, RunsAroundTheSixteenBitLimitStayExact) {
    struct Case {
        uint32_t sw, w;
    };
    // The last source pixel of each run counts as the straddling one, so 258 into 1 sums 257 whole
    // pixels and 259 into 1 sums 258. In 16 bits, 258 x 255 = 65790 would wrap to 254.
    const Case cases[] = {{258, 1}, {259, 1}, {516, 2}, {518, 2}, {1032, 4}, {1036, 4}};
    std::mt19937 rng(99);
    for (const Case& c : cases) {
        std::vector<uint8_t> white(size_t{c.sw} * 2 * 4, 255);
        const Raster src = make_raster(c.sw, 2, white);
        Raster target;
        ASSERT_EQ(raster_shrink(&src, &target, c.w, 1), 0);
        EXPECT_EQ(bytes_of(target), std::vector<uint8_t>(size_t{c.w} * 4, 255)) << c.sw << " -> " << c.w;

        // White shows a wrapped sum but not samples taken from the wrong place, so noise goes
        // through the same widths. The height stays at 2 here, which leaves only the across pass
        // reducing.
        std::vector<uint8_t> noise(white.size());
        for (uint8_t& b : noise) b = static_cast<uint8_t>(rng());
        const Raster noisy = make_raster(c.sw, 2, noise);
        ASSERT_EQ(raster_shrink(&noisy, &target, c.w, 2), 0);
        EXPECT_EQ(bytes_of(target), reference_scale(noisy, c.w, 2)) << c.sw << " -> " << c.w;
    }
}

TEST(RasterShrink, LongLinesStayExact) {
    // A line long enough that the weighted sums pass 2^31 takes the division path.
    const uint32_t sw = 3'000'000;
    std::vector<uint8_t> bytes(size_t{sw} * 4);
    std::mt19937 rng(7);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
    const Raster src = make_raster(sw, 1, bytes);
    Raster target;
    ASSERT_EQ(raster_shrink(&src, &target, 7, 1), 0);
    EXPECT_EQ(bytes_of(target), reference_scale(src, 7, 1));
}

// Down the columns the vector kernels use fixed-point weights only while they are exact: 100,000
// rows into 640 is just within their bound and 120,000 just beyond it.
TEST(RasterShrink, TallPicturesOnBothSidesOfTheFixedPointBoundStayExact) {
    std::mt19937 rng(31);
    for (const uint32_t sh : {100'000u, 120'000u}) {
        std::vector<uint8_t> bytes(size_t{3} * sh * 4);
        // About half the bytes are forced to 255, which keeps the column sums high while the rest
        // still vary.
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng() % 2 ? 255 : rng());
        const Raster src = make_raster(3, sh, bytes);
        Raster target;
        ASSERT_EQ(raster_shrink(&src, &target, 2, 640), 0);
        EXPECT_EQ(bytes_of(target), reference_scale(src, 2, 640)) << sh;
    }
}

}   // namespace

namespace {

// The region cut out the plain way: picture row y from the top is memory row height - 1 - y.
Raster cut_out(const Raster& src, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
    // The right and bottom edges are exclusive. With a height of 3, top 1 and bottom 3, picture
    // row 1 is source memory row 1 and lands in row 1 of the copy, and picture row 2 goes from row
    // 0 to row 0.
    const uint32_t w = right - left, h = bottom - top;
    std::vector<uint8_t> bytes(size_t{w} * h * 4);
    for (uint32_t y = 0; y < h; ++y)
        std::memcpy(&bytes[size_t{h - 1 - y} * w * 4], raster_row(src, src.height - 1 - (top + y)) + size_t{left} * 4,
                    size_t{w} * 4);
    return make_raster(w, h, bytes);
}

// Scaling a region in place gives what cutting it out first and scaling the copy gives, in every
// direction, with one target block reused throughout.
TEST(RasterResizeRegion, MatchesResizingACopyOfTheRegion) {
    std::mt19937 rng(777);
    Raster target, expected;
    for (int round = 0; round < 200; ++round) {
        const uint32_t sw = 2 + rng() % 60, sh = 2 + rng() % 50;
        std::vector<uint8_t> bytes(size_t{sw} * sh * 4);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
        const Raster src = make_raster(sw, sh, bytes);
        const uint32_t left = rng() % sw, top = rng() % sh;
        // Right falls between left + 1 and sw, and bottom likewise, so each region holds at least
        // one pixel and stays inside the picture.
        const uint32_t right = left + 1 + rng() % (sw - left), bottom = top + 1 + rng() % (sh - top);
        const uint32_t w = 1 + rng() % (2 * sw), h = 1 + rng() % (2 * sh);
        const Raster copy = cut_out(src, left, top, right, bottom);
        ASSERT_EQ(raster_resize(&copy, &expected, w, h), 0);
        ASSERT_EQ(raster_resize_region(raster_region(src, left, top, right, bottom), &target, w, h), 0);
        ASSERT_EQ(bytes_of(target), bytes_of(expected)) << left << "," << top << "," << right << "," << bottom;
    }
}

TEST(RasterResizeRegion, RegionsOutsideThePictureAreEmpty) {
    const Raster src = make_raster(4, 3, std::vector<uint8_t>(48, 7));
    Raster target;
    // In turn: right past the width of 4, bottom past the height of 3, no width at all, and left
    // beyond right, where an unsigned width would wrap to a huge number.
    for (auto [l, t, r, b] : {std::array<uint32_t, 4>{0, 0, 5, 3}, {0, 0, 4, 4}, {2, 0, 2, 3}, {3, 2, 1, 3}}) {
        const RasterRegion region = raster_region(src, l, t, r, b);
        EXPECT_EQ(region.bottom_row, nullptr);
        EXPECT_EQ(raster_resize_region(region, &target, 2, 2), 1);
    }
    // Edges equal to the picture's own size are still inside, so the whole picture is a valid
    // region.
    EXPECT_NE(raster_region(src, 0, 0, 4, 3).bottom_row, nullptr);
}

}   // namespace
