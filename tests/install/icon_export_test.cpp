// The desktop icon made from the tool's icon resource: which image each size comes from, and
// scaling that keeps transparent edges clean.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "packaging/icon_export.h"
#include "platform/resources.h"

namespace {

IconPicture square(uint32_t side) {
    IconPicture p;
    p.raster.pixels.reset(raster_block_alloc(raster_block_size(side, side, 4)));
    std::memset(p.raster.pixels.get(), 0, size_t{side} * side * 4);
    p.raster.width = p.raster.height = side;
    p.raster.bytes_per_pixel = 4;
    return p;
}

// Pixel (x, y) from the top-left as blue, green, red, alpha.
uint8_t* pixel(const Raster& r, uint32_t x, uint32_t y) { return raster_row(r, r.height - 1 - y) + x * 4; }

TEST(IconExport, TheToolIconGivesItsThreeImagesWithTransparency) {
    const std::vector<IconPicture> pictures = icon_pictures(find_resource(ResourceType::icon, RESOURCE_ICON_ID));
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0].raster.width, 16u);
    EXPECT_EQ(pictures[1].raster.width, 32u);
    EXPECT_EQ(pictures[2].raster.width, 48u);
    const Raster& r = pictures[2].raster;
    EXPECT_EQ(pixel(r, 0, 0)[3], 0) << "the rounded corner is transparent";
    EXPECT_EQ(pixel(r, 24, 24)[3], 255) << "the middle is opaque";
}

TEST(IconExport, EachSizeComesFromTheBestImage) {
    std::vector<IconPicture> pictures;
    for (uint32_t side : {16u, 32u, 48u}) pictures.push_back(square(side));
    const struct {
        uint32_t size;
        uint32_t from;
    } cases[] = {
        {16, 16}, {32, 32},  {48, 48},    // the same size, as drawn
        {22, 32}, {24, 32},  {8, 16},     // the smallest larger one, shrunk
        {64, 32}, {128, 32}, {256, 32},   // whole pixel repeats of the largest that divides
        {96, 48}, {100, 48},              // nothing divides: the largest
    };
    for (const auto& c : cases) {
        const int chosen = icon_source_for(pictures, c.size);
        ASSERT_GE(chosen, 0);
        EXPECT_EQ(pictures[size_t(chosen)].raster.width, c.from) << "size " << c.size;
    }
    EXPECT_EQ(icon_source_for({}, 16), -1);
}

TEST(IconExport, ShrinkingDoesNotDarkenTowardsTransparentPixels) {
    // Left column opaque red, right column transparent black, shrunk to one pixel: half-covered
    // red, not half-dark red.
    IconPicture p = square(2);
    for (uint32_t y = 0; y < 2; ++y) {
        uint8_t* left = pixel(p.raster, 0, y);
        left[2] = 255;
        left[3] = 255;
    }
    Raster one;
    ASSERT_EQ(icon_scale(p.raster, &one, 1), 0);
    const uint8_t* at = pixel(one, 0, 0);
    EXPECT_EQ(at[2], 255);
    EXPECT_EQ(at[0], 0);
    EXPECT_NEAR(at[3], 128, 1);
}

TEST(IconExport, GrowingRepeatsWholePixelsAndRowsComeOutTopFirst) {
    IconPicture p = square(2);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 2; ++x) {
            uint8_t* at = pixel(p.raster, x, y);
            at[0] = uint8_t(10 + x);   // blue
            at[1] = uint8_t(20 + y);   // green
            at[2] = 30;                // red
            at[3] = uint8_t(100 + 10 * x + y);
        }
    Raster grown;
    ASSERT_EQ(icon_scale(p.raster, &grown, 4), 0);
    const std::vector<uint8_t> rows = icon_rgba_rows(grown);
    ASSERT_EQ(rows.size(), 4u * 4 * 4);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) {
            const uint8_t* rgba = &rows[(y * 4 + x) * 4];
            const std::vector<uint8_t> got(rgba, rgba + 4);
            const std::vector<uint8_t> want = {30, uint8_t(20 + y / 2), uint8_t(10 + x / 2),
                                               uint8_t(100 + 10 * (x / 2) + y / 2)};
            EXPECT_EQ(got, want) << "pixel " << x << "," << y;
        }
}

}   // namespace
