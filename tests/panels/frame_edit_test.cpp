/*
 * Edits the animation frames of a fresh document and checks what else must move with them: the
 * selection, the stored layout, the hotlinks with their actions, and the applet size and
 * transition flag. The fixture holds the document, the selected index and the raster cache, and
 * the import and delete calls work on all three, so each step in a test starts from where the last
 * one left off. Frames are told apart by pixel width, since their indexes shift with every
 * insertion or deletion. A test imports small JPEGs of distinct widths, edits, then compares the
 * list of widths with the expected order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <filesystem>
#include <string>
#include <vector>

#include "imaging/jpeg_codec.h"
#include "model/animation_grid.h"
#include "model/animation_settings.h"
#include "model/default_transition.h"
#include "model/document.h"
#include "model/file_read.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "panels/applet_size.h"
#include "panels/frame_edit.h"
#include "test_images.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class FrameEditTest : public testing::Test {
protected:
    ScratchFolder dir;
    std::unique_ptr<Document> doc = document_new();
    RasterCache cache;
    // Both an input and a result: an import reads it to place the new frame and then writes the
    // new selection, and a delete does likewise. Tests set it directly to stand in for a user's
    // choice.
    uint32_t selected = 0;

    // A JPEG of `width` × 6 pixels: the width tells the frames apart.
    std::string jpeg(const std::string& name, uint32_t width) { return write_jpeg((dir / name).string(), width, 6); }
    std::string gif4() { return std::string(VARNELIO_TEST_DATA) + "/animated_4x50x40.gif"; }

    // Each frame's width, read back through the decoder.
    std::vector<uint32_t> widths() {
        std::vector<uint32_t> out;
        for (int i = 0; i < frame_total(doc.get(), MEDIA_ANIMATION); ++i) {
            std::span<const uint8_t> image = frame_image(frame_get(doc.get(), MEDIA_ANIMATION, i));
            Raster r;
            decode_jpeg(image.data(), image.size(), &r);
            out.push_back(r.width);
        }
        return out;
    }
    ImportOutcome import(std::vector<std::string> paths) {
        return import_frame_files(doc.get(), paths, &selected, &cache);
    }
    // Passes the same index as first and last frame, which ties the link to one image and lets
    // frame_of() report a single number.
    uint32_t hotlink_on(uint32_t frame) {
        return hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_LINK_HTML, frame, frame, 100, 100, 2000, 2000,
                              "https://www.example.com/", "_blank");
    }
    // Valid only for links with a one-frame range, as hotlink_on() makes them; the check on first
    // and last catches an edit that moved just one end of the range.
    uint32_t frame_of(uint32_t hotlink_id) {
        uint32_t first = 0, last = 0;
        int x, y, w, h;
        hotlink_get_geometry(hotlink_table_find(doc.get(), MEDIA_ANIMATION), hotlink_id, &first, &last, &x, &y, &w, &h);
        EXPECT_EQ(first, last);
        return first;
    }
};

// In the empty document the selection is 0 with no frame behind it, yet the first file must become
// frame 0. Each later file goes behind the one just added, so the order is kept and the selection
// ends on index 2.
TEST_F(FrameEditTest, ThreeFilesIntoAnEmptyAnimationKeepTheirOrderAndSelectTheLast) {
    const ImportOutcome outcome = import({jpeg("p.jpg", 10), jpeg("q.jpg", 11), jpeg("r.jpg", 12)});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(widths(), (std::vector<uint32_t>{10, 11, 12}));
    EXPECT_EQ(selected, 2u);
    const AnimationLayout layout = layout_of(doc.get(), MEDIA_ANIMATION);
    EXPECT_EQ(layout.image_count, 3u);
    EXPECT_EQ(layout.columns, 3);
    EXPECT_EQ(layout.tracks, 1);
    EXPECT_EQ(frame_tag(frame_get(doc.get(), MEDIA_ANIMATION, 2)), 2u) << "the frame count before the file";
}

// S goes in behind Q at index 2, so R and its hotlink both move from 2 to 3. A link that kept its
// old number would now sit on S.
TEST_F(FrameEditTest, NewFrameLandsAfterTheSelectionAndHotlinksFollowTheirImages) {
    import({jpeg("p.jpg", 10), jpeg("q.jpg", 11), jpeg("r.jpg", 12)});
    const uint32_t on_r = hotlink_on(2);
    selected = 1;   // Q
    import({jpeg("s.jpg", 13)});
    EXPECT_EQ(widths(), (std::vector<uint32_t>{10, 11, 13, 12}));
    EXPECT_EQ(selected, 2u);
    EXPECT_EQ(frame_of(on_r), 3u);

    selected = 3;   // the last: the new frame is appended and selected
    import({jpeg("t.jpg", 14)});
    EXPECT_EQ(widths(), (std::vector<uint32_t>{10, 11, 13, 12, 14}));
    EXPECT_EQ(selected, 4u);
}

// With P selected, the first GIF piece goes to index 1, between P (10) and Q (11), while the other
// three stay at the end where they were appended. The selection follows the first piece, not the
// last.
TEST_F(FrameEditTest, OnlyTheFirstPieceOfAnAnimatedGifMovesBehindTheSelection) {
    import({jpeg("p.jpg", 10), jpeg("q.jpg", 11)});
    selected = 0;
    const ImportOutcome outcome = import({gif4()});
    ASSERT_EQ(outcome.files.size(), 1u);
    EXPECT_EQ(outcome.files[0].frames_added, 4u);
    EXPECT_EQ(widths(), (std::vector<uint32_t>{10, 50, 11, 50, 50, 50}));
    EXPECT_EQ(selected, 1u);
}

// The text file is passed over with a skipped entry and the import goes on, whereas the missing
// JPEG ends it. That gives four entries: p, the text file, q and the failure. The layout must
// still count the two frames that did arrive.
TEST_F(FrameEditTest, FailingFileStopsTheImportButTheBookkeepingStillRuns) {
    const std::string missing = (dir / "gone.jpg").string();
    const ImportOutcome outcome =
        import({jpeg("p.jpg", 10), (dir / "notes.txt").string(), jpeg("q.jpg", 11), missing, jpeg("r.jpg", 12)});
    EXPECT_EQ(outcome.status, STATUS_FILE_ERROR);
    ASSERT_EQ(outcome.files.size(), 4u) << "the file after the failure is not tried";
    EXPECT_TRUE(outcome.files[1].skipped);
    EXPECT_EQ(widths(), (std::vector<uint32_t>{10, 11}));
    EXPECT_EQ(layout_of(doc.get(), MEDIA_ANIMATION).image_count, 2u);
}

TEST_F(FrameEditTest, DeletingMovesHotlinksBackAndTheSelectionOffTheEnd) {
    import({jpeg("p.jpg", 10), jpeg("q.jpg", 11), jpeg("r.jpg", 12)});
    // Both links must exist before the deletion: the one on Q has to vanish with its frame, the
    // one on R has to drop from 2 to 1.
    const uint32_t on_q = hotlink_on(1), on_r = hotlink_on(2);
    selected = 1;
    EXPECT_EQ(delete_selected_frame_of(doc.get(), &selected, &cache), STATUS_OK);
    EXPECT_EQ(widths(), (std::vector<uint32_t>{10, 12}));
    EXPECT_EQ(hotlink_count_rectangles(doc.get(), 0), 0);
    EXPECT_EQ(frame_of(on_r), 1u);
    EXPECT_EQ(action_get(action_table_find(doc.get(), on_q), on_q), nullptr) << "its action went with it";
    // The index stays 1 but now means R, which moved into the gap. R is also the last frame, so
    // the next deletion has to step the selection back to 0.
    EXPECT_EQ(selected, 1u);

    EXPECT_EQ(delete_selected_frame_of(doc.get(), &selected, &cache), STATUS_OK);
    EXPECT_EQ(selected, 0u) << "deleting the last frame selects the one before";
    EXPECT_EQ(delete_selected_frame_of(doc.get(), &selected, &cache), STATUS_OK);
    EXPECT_EQ(selected, NO_FRAME);
    EXPECT_TRUE(doc->media.empty()) << "the only frame took layout and settings with it";
    EXPECT_EQ(delete_selected_frame_of(doc.get(), &selected, &cache), STATUS_OK) << "nothing selected: no change";
}

// Three tracks of one column hold three frames. With two frames left a third track would be empty,
// so the tracks drop to 2 and the columns stay at 1. The later import brings the total to four,
// but the tracks do not grow back.
TEST_F(FrameEditTest, FixedTracksShrinkWithTheFrames) {
    import({jpeg("a.jpg", 10), jpeg("b.jpg", 11), jpeg("c.jpg", 12)});
    ASSERT_EQ(layout_store(doc.get(), MEDIA_ANIMATION, {3, LAYOUT_FIXED_TRACKS, 1, 3, 1}), STATUS_OK);
    selected = 0;
    delete_selected_frame_of(doc.get(), &selected, &cache);
    const AnimationLayout layout = layout_of(doc.get(), MEDIA_ANIMATION);
    EXPECT_EQ(layout.tracks, 2);
    EXPECT_EQ(layout.columns, 1);
    import({jpeg("d.jpg", 13), jpeg("e.jpg", 14)});
    EXPECT_EQ(layout_of(doc.get(), MEDIA_ANIMATION).tracks, 2) << "an import keeps fixed tracks";
}

TEST_F(FrameEditTest, StoredLayoutGridAndCopiesAgreeThroughImportsAndDeletes) {
    // 4 frames laid out in 2 tracks, then a series of edits: after each, the stored block counts
    // the frames with the columns the grid draws, and a row copy reaches that row's frames.
    import({jpeg("a.jpg", 10), jpeg("b.jpg", 11), jpeg("c.jpg", 12), jpeg("d.jpg", 13)});
    ASSERT_EQ(layout_store(doc.get(), MEDIA_ANIMATION, {4, LAYOUT_FIXED_TRACKS, 2, 2, 1}), STATUS_OK);
    // One edit with the state expected after it. The numbers are totals for the whole document,
    // not changes.
    struct Step {
        const char* what;
        std::function<void()> edit;
        uint32_t frames, tracks, columns, unplayed;
    };
    // The steps build on each other, so their order matters. Columns are the frames divided by the
    // tracks, rounded down: 7 frames in 2 tracks give 3 columns, which play 6 and leave 1
    // unplayed; 10 frames give 5 columns and leave none.
    const Step steps[] = {
        {"two imported",
         [&] {
             import({jpeg("e.jpg", 14), jpeg("f.jpg", 15)});
         },
         6, 2, 3, 0},
        {"one more: one frame past the played ones", [&] { import({jpeg("g.jpg", 16)}); }, 7, 2, 3, 1},
        {"the first deleted",
         [&] {
             selected = 0;
             delete_selected_frame_of(doc.get(), &selected, &cache);
         },
         6, 2, 3, 0},
        {"an animated GIF of four", [&] { import({gif4()}); }, 10, 2, 5, 0},
        {"down to one",
         [&] {
             // Deletes from the front until one frame is left, and stops there because removing
             // the last one would take the layout with it. Two tracks cannot be filled by one
             // frame, so the tracks must fall to 1.
             while (frame_total(doc.get(), MEDIA_ANIMATION) > 1) {
                 selected = 0;
                 delete_selected_frame_of(doc.get(), &selected, &cache);
             }
         },
         1, 1, 1, 0},
    };
    for (const Step& step : steps) {
        step.edit();
        const AnimationLayout stored = layout_of(doc.get(), MEDIA_ANIMATION);
        const AnimationGrid grid = animation_grid_of(doc.get());
        EXPECT_EQ(stored.image_count, step.frames) << step.what;
        EXPECT_EQ(stored.tracks, step.tracks) << step.what;
        EXPECT_EQ(stored.columns, step.columns) << step.what;
        EXPECT_EQ(grid.columns, stored.columns) << step.what;
        EXPECT_EQ(grid.unplayed(), step.unplayed) << step.what;
        // Every frame sits in exactly one drawn cell.
        std::vector<int> seen(step.frames, 0);
        // Walks the drawn columns, not the played ones, so that the seventh frame is reached as
        // well. Cells without a frame give no value and are passed over; an index past the end
        // makes at() throw, and a frame drawn twice or left out shows as a count other than 1.
        for (uint32_t track = 0; track < grid.tracks; ++track)
            for (uint32_t column = 0; column < grid.drawn_columns(); ++column)
                if (const std::optional<uint32_t> f = grid_frame_at(grid, {track, column})) ++seen.at(*f);
        EXPECT_EQ(seen, std::vector<int>(step.frames, 1)) << step.what;
    }
}

// Renumbering after an edit must cope with a hotlink that has no range element to adjust, neither
// dropping it nor tying it to one frame.
TEST_F(FrameEditTest, HotlinkWithoutFrameRangeSurvivesImportAndDelete) {
    import({jpeg("p.jpg", 10), jpeg("q.jpg", 11)});
    // A hotlink of one rectangle element only, as a foreign file may hold: it is on every frame.
    HotlinkView view;
    view.head[hotlink_field::kind] = HOTLINK_KIND_TOOL;
    // Zero-filled, so the left and top edges stay 0 and only the right and bottom need storing.
    std::array<uint8_t, hotlink_field::element_bytes> rectangle{};
    store_be16(rectangle.data(), ELEMENT_RECTANGLE);
    store_be16(rectangle.data() + element_field::right, 5000);
    store_be16(rectangle.data() + element_field::bottom, 5000);
    view.elements.push_back(rectangle);
    uint32_t id = 0;
    ASSERT_EQ(hotlink_add(doc.get(), &view, MEDIA_ANIMATION, &id), STATUS_OK);
    // R goes in behind P at index 1 and becomes the selection, so the deletion that follows
    // removes R and not P.
    selected = 0;
    import({jpeg("r.jpg", 12)});
    delete_selected_frame_of(doc.get(), &selected, &cache);
    EXPECT_EQ(widths(), (std::vector<uint32_t>{10, 11})) << "r went in after p and was deleted again";
    // Asks about frame 1, which is Q again, to show that the link still counts there after both
    // renumberings.
    EXPECT_EQ(hotlink_count_rectangles(doc.get(), 1), 1);
}

// The size comes from the frame while there is one, 30 by 6 here, and from the thumbnail once the
// frames are gone. The derive and follow functions are called by hand after each change, and the
// results are read from the big-endian info block.
TEST_F(FrameEditTest, AppletSizeAndTransitionFollowThePictures) {
    import({jpeg("p.jpg", 30)});
    derive_applet_size(doc.get(), &cache);
    transition_follow_frames(doc.get());
    EXPECT_EQ(load_be16(doc->info->image.data() + info_field::applet_width), 30);
    EXPECT_EQ(load_be16(doc->info->image.data() + info_field::applet_height), 6);
    EXPECT_TRUE(load_be32(doc->info->image.data() + info_field::flags) & INFO_AUTOMATIC_TRANSITION);

    ASSERT_EQ(thumbnail_load_file(doc.get(), gif4().c_str()), STATUS_OK);
    transition_follow_thumbnail(doc.get());
    EXPECT_FALSE(load_be32(doc->info->image.data() + info_field::flags) & INFO_AUTOMATIC_TRANSITION)
        << "a thumbnail waits for a click";
    // Removes the only frame, which leaves the thumbnail as the one picture to measure: four
    // images of 50 pixels side by side make 200.
    selected = 0;
    delete_selected_frame_of(doc.get(), &selected, &cache);
    derive_applet_size(doc.get(), &cache);
    EXPECT_EQ(load_be16(doc->info->image.data() + info_field::applet_width), 200) << "the thumbnail strip";
}

}   // namespace
