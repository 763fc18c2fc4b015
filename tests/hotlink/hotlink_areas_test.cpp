// What the editor makes of a drag and where it shows the stored hotlinks, without a window.
#include <gtest/gtest.h>

#include "hotlink/hotlink_areas.h"
#include "model/document.h"
#include "model/hotlinks.h"

namespace {

constexpr int BUTTON_ROWS = 30;

TEST(HotlinkDrawnRect, ClientSizePressAndReleaseGiveTheStoredRectangle) {
    struct Case {
        int client_width, client_height, x0, y0, x1, y1;
        std::optional<HotlinkRect> stored;
    };
    const Case cases[] = {
        {200, 200, 20, 17, 120, 102, HotlinkRect{1000, 1000, 5000, 5000}},
        {200, 200, 120, 102, 20, 17, HotlinkRect{1000, 1000, 5000, 5000}},    // drawn the other way
        {200, 200, 120, 17, 20, 102, HotlinkRect{1000, 1000, 5000, 5000}},    // lower left to upper right
        {200, 200, 100, 85, 500, 900, HotlinkRect{5000, 5000, 5000, 5000}},   // beyond right and bottom
        {200, 200, 100, 85, -50, -20, HotlinkRect{0, 0, 5000, 5000}},         // beyond left and top
        {200, 200, 100, 85, 100, 150, std::nullopt},                          // no width
        {200, 200, 100, 185, 150, 300, std::nullopt},        // press on the button strip: all clamped to its edge
        {5000, 5030, 0, 0, 2, 2, HotlinkRect{0, 0, 4, 4}},   // 4 ten-thousandths: big enough
        {5000, 5030, 0, 0, 1, 2, std::nullopt},              // 2 wide: too small
        {440, 400, 44, 37, 264, 222, HotlinkRect{1000, 1000, 5000, 5000}},
    };
    for (const Case& c : cases) {
        const std::optional<HotlinkRect> drawn =
            hotlink_drawn_rect(c.x0, c.y0, c.x1, c.y1, c.client_width, c.client_height - BUTTON_ROWS);
        EXPECT_EQ(drawn, c.stored) << c.client_width << "x" << c.client_height << " from " << c.x0 << "," << c.y0
                                   << " to " << c.x1 << "," << c.y1;
    }
}

TEST(HotlinkFrameAreas, OneHotlinkSitsAtTheSamePlaceOfTheImageInASmallAndALargeEditor) {
    auto doc = document_new();
    const uint32_t id =
        hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 0, 0, 1000, 1000, 5000, 5000, nullptr, nullptr);
    const auto small = hotlink_frame_areas(doc.get(), 0, 200, 170);
    const auto large = hotlink_frame_areas(doc.get(), 0, 440, 370);
    ASSERT_EQ(small.size(), 1u);
    ASSERT_EQ(large.size(), 1u);
    EXPECT_EQ(small[0].hotlink_id, id);
    EXPECT_EQ(small[0].rect, (PixelRect{20, 17, 120, 102}));
    EXPECT_EQ(large[0].rect, (PixelRect{44, 37, 264, 222}));
}

TEST(HotlinkFrameAreas, OnlyTheFramesHotlinksClampedToTheImageAndNoMoreThanTheIdRangeHolds) {
    auto doc = document_new();
    hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 3, 3, 0, 0, 10000, 10000, nullptr, nullptr);
    // A loaded file may hold edges past 10000: they would reach into the button strip.
    const uint32_t wide =
        hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 1, 1, 9000, 8000, 5000, 9000, nullptr, nullptr);
    const auto on_one = hotlink_frame_areas(doc.get(), 1, 200, 170);
    ASSERT_EQ(on_one.size(), 1u);
    EXPECT_EQ(on_one[0].hotlink_id, wide);
    EXPECT_EQ(on_one[0].rect, (PixelRect{180, 136, 200, 170}));
    EXPECT_TRUE(hotlink_frame_areas(doc.get(), 2, 200, 170).empty());

    for (uint32_t i = 0; i < HOTLINK_MAX_AREAS + 5; ++i)
        ASSERT_NE(hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, 2, 2, int(i % 100) * 10, 0, 5, 5,
                                 nullptr, nullptr),
                  0u);
    EXPECT_EQ(hotlink_frame_areas(doc.get(), 2, 200, 170).size(), HOTLINK_MAX_AREAS) << "ids stop at 0x3400";
    EXPECT_EQ(hotlink_frame_areas(nullptr, 2, 200, 170).size(), 0u);
}

}   // namespace
