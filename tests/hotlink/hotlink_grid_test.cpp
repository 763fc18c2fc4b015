/*
 * Checks which frames a hotlink copy reaches when it walks the grid that an animation's frames are
 * drawn in. The first test builds grids from bare frame and track counts, and the later ones
 * derive them from a document with animation_grid_of, so the same walk is tested on stored data.
 * The expected lists are in ascending order and leave out the frame the copy starts from.
 */
#include <gtest/gtest.h>

#include "grid_project.h"
#include "hotlink/hotlink_grid.h"

namespace {

using Frames = std::vector<uint32_t>;

TEST(HotlinkGrid, CopyTargetsWalkTheDrawnCells) {
    struct Case {
        const char* what;
        uint32_t frames, tracks, frame;
        HotlinkCopy copy;
        Frames targets;
    };
    // 12 frames in 3 tracks:  0  1  2  3 / 4  5  6  7 / 8  9 10 11
    // 10 frames in 3 tracks:  0  1  2 (9) / 3  4  5 / 6  7  8, frame 9 not played, drawn apart
    const Case cases[] = {
        {"column of frame 5", 12, 3, 5, HOTLINK_COPY_COLUMN, {1, 9}},
        {"row of frame 5", 12, 3, 5, HOTLINK_COPY_ROW, {4, 6, 7}},
        {"all but frame 5", 12, 3, 5, HOTLINK_COPY_ALL, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11}},
        {"no copy", 12, 3, 5, HOTLINK_COPY_NONE, {}},
        {"first frame's column", 12, 3, 0, HOTLINK_COPY_COLUMN, {4, 8}},
        {"last frame's row", 12, 3, 11, HOTLINK_COPY_ROW, {8, 9, 10}},
        {"an unplayed frame is in the first track", 10, 3, 1, HOTLINK_COPY_ROW, {0, 2, 9}},
        {"an unplayed frame's column holds only those", 10, 3, 9, HOTLINK_COPY_COLUMN, {}},
        {"all reaches the unplayed frame", 10, 3, 5, HOTLINK_COPY_ALL, {0, 1, 2, 3, 4, 6, 7, 8, 9}},
        {"no frames at all", 0, 3, 5, HOTLINK_COPY_ALL, {}},
        {"single track has no column", 5, 1, 2, HOTLINK_COPY_COLUMN, {}},
        {"single track row", 5, 1, 2, HOTLINK_COPY_ROW, {0, 1, 3, 4}},
        {"zero tracks count as one", 4, 0, 1, HOTLINK_COPY_ROW, {0, 2, 3}},
    };
    // Whole vectors are compared, so the order of the targets counts as well as their membership.
    // For frame 5 of 12 in 3 tracks there are 12 / 3 = 4 columns, which puts it in column 1 with
    // frames 1 and 9.
    for (const Case& c : cases)
        EXPECT_EQ(hotlink_copy_targets(animation_grid(c.frames, c.tracks), c.frame, c.copy), c.targets) << c.what;
}

TEST(HotlinkGrid, FollowsTheFramesNotTheStoredColumns) {
    // A layout block whose columns were left behind by an import: 6 frames in 2 tracks show as
    // 3 columns, and copies walk those, whatever the block says.
    auto doc = grid_project(6, 2, 2);
    const AnimationGrid grid = animation_grid_of(doc.get());
    EXPECT_EQ(grid.tracks, 2u);
    EXPECT_EQ(grid.columns, 3u);
    // Three columns put frame 4 in the row 3 4 5. Walking two columns instead would put it in the
    // row 4 5 and give only frame 5.
    EXPECT_EQ(hotlink_copy_targets(grid, 4, HOTLINK_COPY_ROW), (Frames{3, 5}));
    EXPECT_EQ(hotlink_copy_targets(grid, 0, HOTLINK_COPY_ALL), (Frames{1, 2, 3, 4, 5}));
    EXPECT_EQ(hotlink_copy_targets(grid, 1, HOTLINK_COPY_COLUMN), (Frames{4}));

    // A document without animation has nothing to walk.
    auto empty = document_new();
    EXPECT_TRUE(hotlink_grid_frames(animation_grid_of(empty.get()), 0).empty());
}

TEST(HotlinkGrid, AShortLayoutBlockGivesWhatItCovers) {
    // A loaded block may end early: tracks it does not cover count as one.
    struct Case {
        const char* what;
        std::vector<uint8_t> block;
        uint32_t tracks;
    };
    // The three blocks start with the same bytes and differ only in length: 8, 9 and 11.
    const Case cases[] = {
        {"ends inside the columns", {1, 0, 0, 0, 3, 0, 2, 0}, 1},
        {"covers the columns only", {1, 0, 0, 0, 3, 0, 2, 0, 3}, 1},
        {"covers the tracks", {1, 0, 0, 0, 3, 0, 2, 0, 3, 0, 2}, 2},
    };
    for (const Case& c : cases) {
        auto doc = document_new();
        auto frame = fake_jpeg(40);
        for (int i = 0; i < 4; ++i)
            media_add_image(doc.get(), MEDIA_JPEG_FRAMES, nullptr, frame.data(), frame.size(), MEDIA_ANIMATION, 0);
        media_add_layout(doc.get(), MEDIA_JPEG_FRAMES, c.block, MEDIA_ANIMATION);
        const AnimationGrid grid = animation_grid_of(doc.get());
        EXPECT_EQ(grid.tracks, c.tracks) << c.what;
        EXPECT_EQ(grid.frames, 4u) << c.what;
        // Four frames in one track form a single row, so frame 0 has three neighbours; in two
        // tracks a row holds two frames, leaving one.
        EXPECT_EQ(hotlink_copy_targets(grid, 0, HOTLINK_COPY_ROW).size(), c.tracks == 1 ? 3u : 1u) << c.what;
    }
}

}   // namespace
