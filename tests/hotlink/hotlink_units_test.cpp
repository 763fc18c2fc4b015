#include <gtest/gtest.h>

#include "hotlink/hotlink_units.h"

namespace {

TEST(HotlinkUnits, PixelsToTenThousandthsAndBack) {
    struct Case {
        int pixel, extent, units;
    };
    const Case to_units[] = {
        {0, 200, 0},       {200, 200, 10000}, {100, 200, 5000},
        {1, 3, 3333},      {-5, 200, 0},   // left of the picture: its edge
        {250, 200, 10000},                 // beyond the right edge: the edge
        {7, 0, 0},                         // an empty picture
    };
    for (const Case& c : to_units)
        EXPECT_EQ(hotlink_units_from_pixels(c.pixel, c.extent), c.units) << c.pixel << "/" << c.extent;

    const Case to_pixels[] = {
        {0, 440, 0},      {440, 440, 10000}, {220, 440, 5000},
        {133, 400, 3333}, {440, 440, 65535},   // a loaded value past the picture stays on its edge
        {0, 440, -1},
    };
    for (const Case& c : to_pixels) EXPECT_EQ(hotlink_pixels_from_units(c.units, c.extent), c.pixel) << c.units;
}

TEST(HotlinkUnits, DragsBecomeOrderedClampedRectangles) {
    struct Case {
        const char* what;
        int x0, y0, x1, y1;
        HotlinkRect rect;
    };
    // An image area of 200 × 140 (a 200 × 170 client minus the 30-row button strip).
    const Case cases[] = {
        {"down and right", 20, 14, 120, 84, {1000, 1000, 5000, 5000}},
        {"up and left gives the same", 120, 84, 20, 14, {1000, 1000, 5000, 5000}},
        {"beyond the right and bottom edges", 100, 70, 900, 900, {5000, 5000, 5000, 5000}},
        {"beyond the left and top edges", 100, 70, -40, -1, {0, 0, 5000, 5000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hotlink_rect_from_corners(c.x0, c.y0, c.x1, c.y1, 200, 140), c.rect) << c.what;
}

TEST(HotlinkUnits, TheSamePlaceAtEverySize) {
    // Drawn in a 200 × 170 client, shown in a 440 × 370 one: the same part of the picture.
    HotlinkRect rect = hotlink_rect_from_corners(50, 35, 150, 105, 200, 140);
    EXPECT_EQ(hotlink_rect_to_pixels(rect, 200, 140), (PixelRect{50, 35, 150, 105}));
    EXPECT_EQ(hotlink_rect_to_pixels(rect, 440, 340), (PixelRect{110, 85, 330, 255}));
}

TEST(HotlinkUnits, LoadedRectanglesPastThePictureStayInside) {
    // A file may hold values above 10000; drawn, they must not reach the button strip.
    EXPECT_EQ(hotlink_rect_to_pixels({9000, 9000, 60000, 60000}, 200, 140), (PixelRect{180, 126, 200, 140}));
    EXPECT_EQ(hotlink_rect_to_pixels({65535, 0, 65535, 10000}, 200, 140), (PixelRect{200, 0, 200, 140}));
}

TEST(HotlinkUnits, SizeAndRangeChecks) {
    EXPECT_TRUE(hotlink_rect_big_enough({0, 0, 4, 4}));
    EXPECT_FALSE(hotlink_rect_big_enough({0, 0, 3, 100}));
    EXPECT_FALSE(hotlink_rect_big_enough({0, 0, 100, 3}));
    EXPECT_TRUE(hotlink_rect_inside({0, 0, 10000, 10000}));
    EXPECT_FALSE(hotlink_rect_inside({1, 0, 10000, 10}));
    EXPECT_FALSE(hotlink_rect_inside({-1, 0, 10, 10}));
    EXPECT_FALSE(hotlink_rect_inside({0, 9000, 10, 1001}));
    EXPECT_FALSE(hotlink_rect_inside({0, 0, -5, 10}));
}

}   // namespace
