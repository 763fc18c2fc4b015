// What the editor makes of a drag and where it shows the stored hotlinks, without a window.
#include <gtest/gtest.h>

#include "hotlink/hotlink_areas.h"
#include "model/document.h"
#include "model/hotlinks.h"

namespace {

// The image area of the smallest editor (200 x 200 client, the 30-row strip below), whole.
constexpr PixelRect SMALL_AREA{0, 0, 200, 170};
// A 100 x 80 frame in that area: 200 x 160, 5 rows of bars above and below.
constexpr PixelRect LETTERBOXED{0, 5, 200, 165};
// An 80 x 100 frame in it: 136 x 170, 32 columns of bars left and right.
constexpr PixelRect PILLARBOXED{32, 0, 168, 170};

TEST(HotlinkPictureRect, TheFrameKeepsItsProportionsCentredInTheImageArea) {
    struct Case {
        uint32_t picture_width, picture_height;
        int width, height;
        PixelRect expected;
    };
    const Case cases[] = {
        {100, 80, 200, 170, LETTERBOXED},
        {400, 300, 200, 170, PixelRect{0, 10, 200, 160}},   // 4:3 is not drawn at 200:170 any more
        {80, 100, 200, 170, PILLARBOXED},
        {200, 170, 400, 340, PixelRect{0, 0, 400, 340}},   // a small frame is enlarged to the area
        {1, 1, 200, 170, PixelRect{15, 0, 185, 170}},
        {10000, 1, 200, 170, PixelRect{0, 84, 200, 85}},   // never thinner than one row
        {0, 0, 200, 170, SMALL_AREA},                      // no picture: the whole area
        {100, 80, 0, 0, PixelRect{0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hotlink_picture_rect(c.picture_width, c.picture_height, c.width, c.height), c.expected)
            << c.picture_width << "x" << c.picture_height << " in " << c.width << "x" << c.height;
}

TEST(HotlinkDrawnRect, PictureRectanglePressAndReleaseGiveTheStoredRectangle) {
    struct Case {
        PixelRect picture;
        int x0, y0, x1, y1;
        std::optional<HotlinkRect> stored;
    };
    const Case cases[] = {
        {SMALL_AREA, 20, 17, 120, 102, HotlinkRect{1000, 1000, 5000, 5000}},
        {SMALL_AREA, 120, 102, 20, 17, HotlinkRect{1000, 1000, 5000, 5000}},    // drawn the other way
        {SMALL_AREA, 120, 17, 20, 102, HotlinkRect{1000, 1000, 5000, 5000}},    // lower left to upper right
        {SMALL_AREA, 100, 85, 500, 900, HotlinkRect{5000, 5000, 5000, 5000}},   // beyond right and bottom
        {SMALL_AREA, 100, 85, -50, -20, HotlinkRect{0, 0, 5000, 5000}},         // beyond left and top
        {SMALL_AREA, 100, 85, 100, 150, std::nullopt},                          // no width
        {SMALL_AREA, 100, 185, 150, 300, std::nullopt},   // press on the button strip: all clamped to its edge
        {PixelRect{0, 0, 5000, 5000}, 0, 0, 2, 2, HotlinkRect{0, 0, 4, 4}},   // 4 ten-thousandths: big enough
        {PixelRect{0, 0, 5000, 5000}, 0, 0, 1, 2, std::nullopt},              // 2 wide: too small
        {PixelRect{0, 0, 440, 370}, 44, 37, 264, 222, HotlinkRect{1000, 1000, 5000, 5000}},
        // Ten-thousandths of the picture, not of the area around it.
        {LETTERBOXED, 20, 21, 120, 101, HotlinkRect{1000, 1000, 5000, 5000}},
        {LETTERBOXED, 100, 0, 150, 50, HotlinkRect{5000, 0, 2500, 2812}},   // from the bar: the picture's edge
        {LETTERBOXED, 0, 166, 200, 170, std::nullopt},                      // all in the lower bar
        {PILLARBOXED, 32, 17, 100, 102, HotlinkRect{0, 1000, 5000, 5000}},
        {PILLARBOXED, 0, 0, 200, 170, HotlinkRect{0, 0, 10000, 10000}},
    };
    for (const Case& c : cases) {
        const std::optional<HotlinkRect> drawn = hotlink_drawn_rect(c.x0, c.y0, c.x1, c.y1, c.picture);
        EXPECT_EQ(drawn, c.stored) << "picture " << c.picture.left << "," << c.picture.top << "-" << c.picture.right
                                   << "," << c.picture.bottom << " from " << c.x0 << "," << c.y0 << " to " << c.x1
                                   << "," << c.y1;
    }
}

TEST(HotlinkFrameAreas, OneHotlinkSitsAtTheSamePlaceOfTheImageInASmallAndALargeEditor) {
    auto doc = document_new();
    const uint32_t id =
        hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 0, 0, 1000, 1000, 5000, 5000, nullptr, nullptr);
    const auto small = hotlink_frame_areas(doc.get(), 0, SMALL_AREA);
    const auto large = hotlink_frame_areas(doc.get(), 0, PixelRect{0, 0, 440, 370});
    const auto letterboxed = hotlink_frame_areas(doc.get(), 0, LETTERBOXED);
    ASSERT_EQ(small.size(), 1u);
    ASSERT_EQ(large.size(), 1u);
    ASSERT_EQ(letterboxed.size(), 1u);
    EXPECT_EQ(small[0].hotlink_id, id);
    EXPECT_EQ(small[0].rect, (PixelRect{20, 17, 120, 102}));
    EXPECT_EQ(large[0].rect, (PixelRect{44, 37, 264, 222}));
    EXPECT_EQ(letterboxed[0].rect, (PixelRect{20, 21, 120, 101})) << "on the picture, below the upper bar";
}

TEST(HotlinkFrameAreas, OnlyTheFramesHotlinksClampedToTheImageAndNoMoreThanTheIdRangeHolds) {
    auto doc = document_new();
    hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 3, 3, 0, 0, 10000, 10000, nullptr, nullptr);
    // A loaded file may hold edges past 10000: they would reach into the button strip.
    const uint32_t wide =
        hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 1, 1, 9000, 8000, 5000, 9000, nullptr, nullptr);
    const auto on_one = hotlink_frame_areas(doc.get(), 1, SMALL_AREA);
    ASSERT_EQ(on_one.size(), 1u);
    EXPECT_EQ(on_one[0].hotlink_id, wide);
    EXPECT_EQ(on_one[0].rect, (PixelRect{180, 136, 200, 170}));
    EXPECT_EQ(hotlink_frame_areas(doc.get(), 1, PILLARBOXED)[0].rect, (PixelRect{154, 136, 168, 170}))
        << "never over the bars";
    EXPECT_TRUE(hotlink_frame_areas(doc.get(), 2, SMALL_AREA).empty());

    for (uint32_t i = 0; i < HOTLINK_MAX_AREAS + 5; ++i)
        ASSERT_NE(hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 2, 2, int(i % 100) * 10, 0, 5, 5,
                                 nullptr, nullptr),
                  0u);
    EXPECT_EQ(hotlink_frame_areas(doc.get(), 2, SMALL_AREA).size(), HOTLINK_MAX_AREAS) << "ids stop at 0x3400";
    EXPECT_EQ(hotlink_frame_areas(nullptr, 2, SMALL_AREA).size(), 0u);
}

}   // namespace
