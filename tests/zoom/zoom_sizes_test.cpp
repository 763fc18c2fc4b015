#include <gtest/gtest.h>

#include "zoom/zoom_sizes.h"

namespace {

TEST(ZoomSizes, EachChoiceAndItsCorrections) {
    // Two rectangles of 5000 pixels, then two of 100: the first of equal ones wins both ways.
    const ZoomRectangle rects[] = {{0, 100, 0, 50}, {0, 50, 0, 100}, {10, 20, 10, 20}, {30, 40, 30, 40}};
    ZoomSizeInputs in{rects, 4000, 3000, 0, 200, 0, 10000};
    struct Case {
        ZoomSizeChoice choice;
        ZoomImageSize size;
    };
    const Case cases[] = {
        {ZOOM_SIZE_LARGEST, {true, 100, 50}},   {ZOOM_SIZE_SMALLEST, {true, 10, 10}},
        {ZOOM_SIZE_APPLET, {true, 1, 200}},     {ZOOM_SIZE_ORIGINAL, {true, 4000, 3000}},
        {ZOOM_SIZE_ARBITRARY, {true, 1, 9999}}, {ZOOM_SIZE_NONE, {false, 0, 0}},
    };
    for (const Case& c : cases) {
        const ZoomImageSize got = zoom_image_size(c.choice, in);
        EXPECT_EQ(got.resize, c.size.resize) << int(c.choice);
        EXPECT_EQ(got.width, c.size.width) << int(c.choice);
        EXPECT_EQ(got.height, c.size.height) << int(c.choice);
    }
    EXPECT_EQ(zoom_largest_rectangle(rects), 0u);
    EXPECT_EQ(zoom_smallest_rectangle(rects), 2u);
    // Sizes past 16 bits are carried whole, not cut or read as "do not resize".
    in.picture_width = 70000;
    in.applet_width = 0xFFFF;
    EXPECT_EQ(zoom_image_size(ZOOM_SIZE_ORIGINAL, in).width, 70000u);
    EXPECT_TRUE(zoom_image_size(ZOOM_SIZE_APPLET, in).resize);
    EXPECT_EQ(zoom_clamp_arbitrary_side(0), 1u);
    EXPECT_EQ(zoom_clamp_arbitrary_side(640), 640u);
    EXPECT_EQ(zoom_clamp_arbitrary_side(10000), 9999u);
}

}   // namespace
