/*
 * Checks the arithmetic of zoom_plan without rendering an image: the box of each step, the pads
 * that even out the tracks, the rectangles it refuses and the rounding in very wide pictures.
 * rect() builds the input from corners, and boxes_of() turns one track of the plan back into
 * corners to compare. The last test covers the clamping of typed values to the range zoom_plan
 * accepts.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "zoom/zoom_plan.h"

namespace {

using Box = std::array<uint32_t, 4>;   // left, top, right, bottom; {} for a pad

// Takes the corners as left, top, right, bottom, while ZoomRectangle wants left, right, top,
// bottom. Writing the struct directly in corner order would swap top and right without any error.
ZoomRectangle rect(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, uint16_t frames, uint8_t progression,
                   uint8_t level = 75) {
    return {left, right, top, bottom, frames, progression, level};
}

// A pad comes out as four zeros, whatever box the step itself holds.
std::vector<Box> boxes_of(const ZoomPlan& plan, uint32_t rectangle) {
    std::vector<Box> out;
    for (const ZoomStep& s : plan.steps)
        if (s.rectangle == rectangle) out.push_back(s.pad ? Box{} : Box{s.left, s.top, s.right, s.bottom});
    return out;
}

struct PlanCase {
    const char* what;
    uint32_t width, height;
    ZoomRectangle rectangle;
    std::vector<Box> steps;
};

// Linear moves an edge by equal parts: a left edge bound for 100 in 2 steps passes 50. Geometric
// halves the distance that is left: 50, then 75. The trigonometric numbers follow a sine, here at
// 18, 36 and 54 degrees: 100 x 0.309 gives 30, then 58 and 80. Fractions are dropped, also on the
// right edge, where 400 - 30.9 gives 369. The last step is the rectangle itself, not a computed
// box.
TEST(ZoomPlan, StepsOfEachProgression) {
    const PlanCase cases[] = {
        {"linear, 1 intermediate",
         400,
         300,
         rect(100, 50, 300, 250, 1, ZOOM_LINEAR),
         {{0, 0, 400, 300}, {50, 25, 350, 275}, {100, 50, 300, 250}}},
        {"geometric, 2 intermediate",
         400,
         300,
         rect(100, 50, 300, 250, 2, ZOOM_GEOMETRIC),
         {{0, 0, 400, 300}, {50, 25, 350, 275}, {75, 37, 325, 262}, {100, 50, 300, 250}}},
        // Fast at first, slow near the end, never at the rectangle before the last step.
        {"trigonometric, 3 intermediate",
         400,
         300,
         rect(100, 50, 300, 250, 3, ZOOM_TRIGONOMETRIC),
         {{0, 0, 400, 300}, {30, 15, 369, 284}, {58, 29, 341, 270}, {80, 40, 319, 259}, {100, 50, 300, 250}}},
        // The left edge (2) is closer than the 5 steps: 2 / 5 = 0, so it stalls until the last step;
        // the right edge (4 pixels in) the same.
        {"linear stall",
         400,
         300,
         rect(2, 10, 396, 290, 4, ZOOM_LINEAR),
         {{0, 0, 400, 300}, {0, 2, 400, 298}, {0, 4, 400, 296}, {0, 6, 400, 294}, {0, 8, 400, 292}, {2, 10, 396, 290}}},
        {"geometric repeats once the halves stop moving",
         40,
         30,
         rect(0, 0, 36, 26, 4, ZOOM_GEOMETRIC),
         {{0, 0, 40, 30}, {0, 0, 38, 28}, {0, 0, 37, 27}, {0, 0, 36, 26}, {0, 0, 36, 26}, {0, 0, 36, 26}}},
    };
    for (const PlanCase& c : cases) {
        ZoomPlan plan;
        ASSERT_EQ(zoom_plan(c.width, c.height, std::span(&c.rectangle, 1), &plan), ZOOM_OK) << c.what;
        // The columns count the whole picture and the rectangle as well, so 4 intermediate images
        // make 6.
        EXPECT_EQ(plan.columns, c.steps.size()) << c.what;
        EXPECT_EQ(boxes_of(plan, 0), c.steps) << c.what;
    }
}

TEST(ZoomPlan, ShorterSequencesArePaddedToTheLongest) {
    const ZoomRectangle rects[] = {rect(100, 50, 300, 250, 1, ZOOM_LINEAR),
                                   rect(0, 0, 200, 150, 3, ZOOM_GEOMETRIC, 60)};
    ZoomPlan plan;
    ASSERT_EQ(zoom_plan(400, 300, rects, &plan), ZOOM_OK);
    EXPECT_EQ(plan.columns, 5u);
    ASSERT_EQ(plan.steps.size(), 10u);
    for (uint32_t i = 0; i < 10; ++i) {
        const ZoomStep& s = plan.steps[i];
        EXPECT_EQ(s.rectangle, i / 5);
        EXPECT_EQ(s.step, i % 5);
        EXPECT_EQ(s.pad, i == 3 || i == 4) << i;
        // Pads carry the level of their own rectangle, so steps 3 and 4 are expected to have 75.
        EXPECT_EQ(s.level, i < 5 ? 75 : 60);
    }
    EXPECT_EQ(boxes_of(plan, 1).back(), (Box{0, 0, 200, 150}));
}

TEST(ZoomPlan, RectanglesThatCannotBeUsedAreRefused) {
    struct Case {
        ZoomRectangle rectangle;
        ZoomStatus status;
    };
    // A side needs at least 4 pixels, and a right edge left of the left one counts as too small
    // instead of wrapping round to a huge width. Intermediate images run from 1 to 99 and levels
    // from 5 to 95.
    const Case cases[] = {
        {rect(0, 0, 4, 4, 1, ZOOM_LINEAR), ZOOM_OK},
        {rect(0, 0, 3, 10, 1, ZOOM_LINEAR), ZOOM_RECTANGLE_TOO_SMALL},
        {rect(0, 0, 10, 3, 1, ZOOM_LINEAR), ZOOM_RECTANGLE_TOO_SMALL},
        {rect(10, 10, 5, 20, 1, ZOOM_LINEAR), ZOOM_RECTANGLE_TOO_SMALL},
        {rect(300, 0, 401, 100, 1, ZOOM_LINEAR), ZOOM_RECTANGLE_OUTSIDE},
        {rect(0, 250, 100, 301, 1, ZOOM_LINEAR), ZOOM_RECTANGLE_OUTSIDE},
        {rect(400, 0, 410, 10, 1, ZOOM_LINEAR), ZOOM_RECTANGLE_OUTSIDE},
        {rect(0, 0, 100, 100, 0, ZOOM_LINEAR), ZOOM_BAD_FRAMES},
        {rect(0, 0, 100, 100, 100, ZOOM_LINEAR), ZOOM_BAD_FRAMES},
        {rect(0, 0, 100, 100, 99, ZOOM_LINEAR, 95), ZOOM_OK},
        {rect(0, 0, 100, 100, 1, 3), ZOOM_BAD_PROGRESSION},
        {rect(0, 0, 100, 100, 1, ZOOM_LINEAR, 4), ZOOM_BAD_LEVEL},
        {rect(0, 0, 100, 100, 1, ZOOM_LINEAR, 96), ZOOM_BAD_LEVEL},
    };
    for (const Case& c : cases) {
        // A usable rectangle comes first, so the reported index has to be 1, and the plan must end
        // up empty although one rectangle was fine.
        const ZoomRectangle rects[] = {rect(0, 0, 50, 50, 1, ZOOM_LINEAR), c.rectangle};
        ZoomPlan plan;
        uint32_t bad = 99;
        EXPECT_EQ(zoom_plan(400, 300, rects, &plan, &bad), c.status)
            << c.rectangle.left << "," << c.rectangle.top << "," << c.rectangle.right << "," << c.rectangle.bottom;
        if (c.status != ZOOM_OK) {
            EXPECT_EQ(bad, 1u);
            EXPECT_TRUE(plan.steps.empty());
        }
    }
    ZoomPlan plan;
    const ZoomRectangle one = rect(0, 0, 50, 50, 1, ZOOM_LINEAR);
    EXPECT_EQ(zoom_plan(0, 0, std::span(&one, 1), &plan), ZOOM_NO_PICTURE);
    // The limit is 100 rectangles: 101 are refused and the first 100 of the same list are taken.
    const std::vector<ZoomRectangle> too_many(101, one);
    EXPECT_EQ(zoom_plan(400, 300, too_many, &plan), ZOOM_TOO_MANY_RECTANGLES);
    EXPECT_EQ(zoom_plan(400, 300, std::span(too_many).first(100), &plan), ZOOM_OK);
}

// Above 2^24 pixels a float no longer holds every width: W itself rounds up, and the crop would
// reach one column past the picture.
TEST(ZoomPlan, StepsStayInsideVeryWidePictures) {
    const uint32_t width = (1u << 24) + 3;   // rounds up to 2^24 + 4 in single precision
    for (uint8_t progression : {ZOOM_LINEAR, ZOOM_TRIGONOMETRIC}) {
        const ZoomRectangle r = rect(100, 0, width - 1, 8, 2, progression);
        ZoomPlan plan;
        ASSERT_EQ(zoom_plan(width, 16, std::span(&r, 1), &plan), ZOOM_OK);
        for (const ZoomStep& s : plan.steps) {
            EXPECT_LE(s.right, width);
            // Holds for pads as well, so a pad's box must not be empty either.
            EXPECT_LT(s.left, s.right);
        }
        EXPECT_EQ(plan.steps.front().right, width);
    }
}

TEST(ZoomPlan, DialogCorrectionsOfFramesAndLevel) {
    // The limits agree with zoom_plan, which refuses 0 and 100 images and the levels 4 and 96.
    EXPECT_EQ(zoom_clamp_frames(0), 1);
    EXPECT_EQ(zoom_clamp_frames(-5), 1);
    EXPECT_EQ(zoom_clamp_frames(42), 42);
    EXPECT_EQ(zoom_clamp_frames(250), 99);
    EXPECT_EQ(zoom_clamp_level(3), 5);
    EXPECT_EQ(zoom_clamp_level(60), 60);
    EXPECT_EQ(zoom_clamp_level(300), 95);
}

}   // namespace
