#include <gtest/gtest.h>

#include "grid_project.h"
#include "hotlink/hotlink_grid.h"

namespace {

using Frames = std::vector<uint32_t>;

TEST(HotlinkGrid, CopyTargets) {
    const HotlinkGrid three_by_four{3, 4, 12};
    struct Case {
        const char* what;
        HotlinkGrid grid;
        uint32_t frame;
        HotlinkCopy copy;
        Frames targets;
    };
    const Case cases[] = {
        {"column of frame 5", three_by_four, 5, HOTLINK_COPY_COLUMN, {1, 9}},
        {"row of frame 5", three_by_four, 5, HOTLINK_COPY_ROW, {4, 6, 7}},
        {"all but frame 5", three_by_four, 5, HOTLINK_COPY_ALL, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11}},
        {"no copy", three_by_four, 5, HOTLINK_COPY_NONE, {}},
        {"first frame's column", three_by_four, 0, HOTLINK_COPY_COLUMN, {4, 8}},
        {"last frame's row", three_by_four, 11, HOTLINK_COPY_ROW, {8, 9, 10}},
        {"no columns: nothing, whatever the tracks", {3, 0, 12}, 5, HOTLINK_COPY_ALL, {}},
        {"no columns: nothing for a column", {3, 0, 12}, 5, HOTLINK_COPY_COLUMN, {}},
        {"only frames the animation holds", {3, 4, 9}, 5, HOTLINK_COPY_COLUMN, {1}},
        {"a short last track", {3, 4, 10}, 5, HOTLINK_COPY_ALL, {0, 1, 2, 3, 4, 6, 7, 8, 9}},
        {"no frames at all", {3, 4, 0}, 5, HOTLINK_COPY_ALL, {}},
        {"single track", {1, 5, 5}, 2, HOTLINK_COPY_COLUMN, {}},
        {"single track row", {1, 5, 5}, 2, HOTLINK_COPY_ROW, {0, 1, 3, 4}},
    };
    for (const Case& c : cases) EXPECT_EQ(hotlink_copy_targets(c.grid, c.frame, c.copy), c.targets) << c.what;
}

TEST(HotlinkGrid, ReadFromTheLayoutBlock) {
    auto doc = grid_project(12, 3, 4);
    HotlinkGrid grid = hotlink_grid(doc.get());
    EXPECT_EQ(grid.tracks, 3u);
    EXPECT_EQ(grid.columns, 4u);
    EXPECT_EQ(grid.frames, 12u);

    // Zero tracks count as one, so a one-row grid still copies along its row.
    auto no_tracks = grid_project(4, 0, 4);
    grid = hotlink_grid(no_tracks.get());
    EXPECT_EQ(grid.tracks, 1u);
    EXPECT_EQ(hotlink_copy_targets(grid, 1, HOTLINK_COPY_ROW), (Frames{0, 2, 3}));

    // A document without animation has no columns: nothing to walk.
    auto empty = document_new();
    grid = hotlink_grid(empty.get());
    EXPECT_EQ(grid.columns, 0u);
    EXPECT_EQ(grid.frames, 0u);
    EXPECT_TRUE(hotlink_grid_frames(grid, 0).empty());
}

TEST(HotlinkGrid, AShortLayoutBlockGivesWhatItCovers) {
    // A loaded block may end early: a field it does not cover counts as absent.
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
        uint32_t tracks, columns;
    };
    const Case cases[] = {
        {"ends inside the columns", {1, 0, 0, 0, 3, 0, 2, 0}, 1, 0},
        {"covers the columns only", {1, 0, 0, 0, 3, 0, 2, 0, 3}, 1, 3},
        {"covers the tracks", {1, 0, 0, 0, 3, 0, 2, 0, 3, 0, 2}, 2, 3},
    };
    for (const Case& c : cases) {
        auto doc = document_new();
        auto frame = fake_jpeg(40);
        for (int i = 0; i < 3; ++i)
            media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 0);
        media_add_layout(doc.get(), MEDIA_JPEG_FRAMES, c.block, MEDIA_ANIMATION);
        HotlinkGrid grid = hotlink_grid(doc.get());
        EXPECT_EQ(grid.columns, c.columns) << c.what;
        EXPECT_EQ(grid.tracks, c.tracks) << c.what;
        EXPECT_EQ(grid.frames, 3u) << c.what;
        EXPECT_EQ(hotlink_copy_targets(grid, 0, HOTLINK_COPY_ALL).size(), c.columns ? 2u : 0u) << c.what;
    }
}

}   // namespace
