/*
 * Checks the edits on hotlinks straight on a document, with no window: looking one up, copying it
 * to other frames and deleting it with or without its likenesses. Each test builds its own grid
 * document, edits it and then looks at where the hotlinks lie, for the most part through
 * frames_with, which repeats a frame for every match, so a doubled hotlink shows up. Where an edit
 * must change nothing, the saved bytes from before and after are compared, which covers the whole
 * project and not just the hotlinks.
 */
#include <gtest/gtest.h>

#include "grid_project.h"
#include "hotlink/hotlink_edit.h"
#include "model/hotlinks.h"
#include "model/project_file.h"

namespace {

using Frames = std::vector<uint32_t>;
const HotlinkRect RECT{1000, 2000, 3000, 4000};

// The frames that hold a hotlink at `rect`, each as often as it does.
Frames frames_with(Document* doc, const HotlinkRect& rect) {
    Frames frames;
    const HotlinkTable* table = hotlink_table_find(doc, MEDIA_ANIMATION);
    // The table pointer is part of the loop condition: a document without a hotlink table gives an
    // empty list.
    for (int i = 0; table && i < table_count(table->image); ++i) {
        uint32_t id = hotlink_view_id(*hotlink_get(table, i));
        auto place = hotlink_place(doc, id);
        if (place && place->rect == rect) frames.push_back(place->frame);
    }
    // Sorted by frame, because the table's order follows the edits and the expected lists are
    // written in ascending order.
    std::sort(frames.begin(), frames.end());
    return frames;
}

TEST(HotlinkEdit, PlaceOfAHotlinkAndOfAStaleId) {
    auto doc = grid_project(12, 3, 4);
    uint32_t id = hotlink_create_at(doc.get(), {5, RECT}, hotlink_action_file("a.zpk"));
    auto place = hotlink_place(doc.get(), id);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->frame, 5u);
    EXPECT_EQ(place->rect, RECT);
    // A stale id gives no place, rather than the geometry of whatever was read before.
    EXPECT_FALSE(hotlink_place(doc.get(), id + 1));
    EXPECT_FALSE(hotlink_place(doc.get(), 0));
}

TEST(HotlinkEdit, CopyAlongTheRowDoesNotDoubleWhenRepeated) {
    auto doc = grid_project(12, 3, 4);
    const HotlinkAction action = hotlink_action_url("https://www.example.com/", "");
    uint32_t id = hotlink_create_at(doc.get(), {5, RECT}, action);
    // With 4 columns frame 5 lies in the second row, frames 4 to 7.
    const Frames row = hotlink_copy_targets(animation_grid_of(doc.get()), 5, HOTLINK_COPY_ROW);
    ASSERT_EQ(hotlink_copy(doc.get(), {5, RECT}, action, row), STATUS_OK);
    // The second copy meets the hotlinks the first one made. If it added instead of replacing, the
    // list below would hold frames 4, 6 and 7 twice.
    ASSERT_EQ(hotlink_copy(doc.get(), {5, RECT}, action, row), STATUS_OK);
    EXPECT_EQ(frames_with(doc.get(), RECT), (Frames{4, 5, 6, 7}));
    EXPECT_TRUE(hotlink_place(doc.get(), id));   // the original stays as it was
    // Every copy carries the action, so none is dropped at a save.
    const HotlinkTable* table = hotlink_table_find(doc.get(), MEDIA_ANIMATION);
    for (int i = 0; i < table_count(table->image); ++i) {
        HotlinkAction read;
        ASSERT_TRUE(hotlink_action_read(doc.get(), hotlink_view_id(*hotlink_get(table, i)), &read));
        EXPECT_EQ(read.code, ACTION_LINK_HTML);
        EXPECT_EQ(read.target_frame, "_blank");
    }
    std::vector<uint8_t> saved;
    ASSERT_EQ(project_save_bytes(doc.get(), saved), STATUS_OK);
    auto reloaded = project_load_bytes(saved, nullptr);
    EXPECT_EQ(frames_with(reloaded.get(), RECT), (Frames{4, 5, 6, 7}));
}

// Frame 1 holds two hotlinks and lies in the column of frame 5 (1, 5, 9). The copy must take the
// place of the one with the same rectangle and leave the other alone.
TEST(HotlinkEdit, CopyReplacesOnlyTheSameRectangle) {
    auto doc = grid_project(12, 3, 4);
    const HotlinkRect elsewhere{0, 0, 500, 500};
    hotlink_create_at(doc.get(), {1, RECT}, hotlink_action_file("old.zpk"));
    hotlink_create_at(doc.get(), {1, elsewhere}, hotlink_action_file("other.zpk"));
    hotlink_create_at(doc.get(), {5, RECT}, hotlink_action_file("new.zpk"));
    ASSERT_EQ(hotlink_copy(doc.get(), {5, RECT}, hotlink_action_file("new.zpk"),
                           hotlink_copy_targets(animation_grid_of(doc.get()), 5, HOTLINK_COPY_COLUMN)),
              STATUS_OK);
    EXPECT_EQ(frames_with(doc.get(), RECT), (Frames{1, 5, 9}));
    EXPECT_EQ(frames_with(doc.get(), elsewhere), (Frames{1}));
    // Looked up by frame and rectangle, since the hotlink now on frame 1 need not have the id of
    // the one created there.
    uint32_t on_one = hotlink_find_matching(hotlink_table_find(doc.get(), MEDIA_ANIMATION), 1, RECT.x, RECT.y,
                                            RECT.width, RECT.height);
    HotlinkAction read;
    ASSERT_TRUE(hotlink_action_read(doc.get(), on_one, &read));
    EXPECT_EQ(read.text, "new.zpk");
}

TEST(HotlinkEdit, CopyWithNoOtherFrameChangesNothing) {
    // A one-frame animation: the copy finds no other frame, whatever the stored columns say.
    auto doc = grid_project(1, 1, 0);
    hotlink_create_at(doc.get(), {0, RECT}, hotlink_action_file("a.zpk"));
    std::vector<uint8_t> before, after;
    project_save_bytes(doc.get(), before);
    const Frames targets = hotlink_copy_targets(animation_grid_of(doc.get()), 0, HOTLINK_COPY_ALL);
    EXPECT_TRUE(targets.empty());
    EXPECT_EQ(hotlink_copy(doc.get(), {0, RECT}, hotlink_action_file("a.zpk"), targets), STATUS_OK);
    project_save_bytes(doc.get(), after);
    EXPECT_EQ(before, after);
}

TEST(HotlinkEdit, DeleteSimilarAnsweredYesOrNo) {
    for (bool yes : {true, false}) {
        auto doc = grid_project(3, 1, 3);
        uint32_t ids[3];
        for (uint32_t frame = 0; frame < 3; ++frame)
            ids[frame] = hotlink_create_at(doc.get(), {frame, RECT}, hotlink_action_file("a.zpk"));
        hotlink_create_at(doc.get(), {2, {0, 0, 500, 500}}, hotlink_action_file("keep.zpk"));

        // The place is read before the delete: afterwards the id is stale and gives no place, and
        // the search for similar hotlinks needs the rectangle.
        auto place = hotlink_place(doc.get(), ids[1]);
        ASSERT_TRUE(place);
        ASSERT_EQ(hotlink_delete_by_id(doc.get(), ids[1]), STATUS_OK);
        const Frames similar = hotlink_similar_frames(doc.get(), *place);
        EXPECT_EQ(similar, (Frames{0, 2}));
        if (yes) hotlink_delete_similar(doc.get(), *place, similar);

        EXPECT_EQ(frames_with(doc.get(), RECT), (yes ? Frames{} : Frames{0, 2}));
        EXPECT_EQ(frames_with(doc.get(), {0, 0, 500, 500}), (Frames{2}));
        // Four hotlinks bring four action tables. The single delete leaves 3, and Yes takes two
        // more, so that only that of keep.zpk is left.
        EXPECT_EQ(doc->action_tables.size(), yes ? 1u : 3u);   // actions go with their hotlinks
    }
}

TEST(HotlinkEdit, DeletingAStaleIdDeletesNothing) {
    auto doc = grid_project(3, 1, 3);
    for (uint32_t frame = 0; frame < 3; ++frame)
        hotlink_create_at(doc.get(), {frame, RECT}, hotlink_action_file("a.zpk"));
    std::vector<uint8_t> before, after;
    project_save_bytes(doc.get(), before);
    // The three hotlinks just created do not use id 42, so the delete has to report it missing and
    // not fall back on another entry.
    EXPECT_EQ(hotlink_delete_by_id(doc.get(), 42), STATUS_MISSING);
    project_save_bytes(doc.get(), after);
    EXPECT_EQ(before, after);
}

TEST(HotlinkEdit, SimilarFramesAreThoseTheGridShows) {
    // Every frame has its cell in the grid, also where the stored columns lag behind the frames.
    auto doc = grid_project(6, 1, 4);
    for (uint32_t frame : {0u, 3u, 5u}) hotlink_create_at(doc.get(), {frame, RECT}, hotlink_action_file("a.zpk"));
    EXPECT_EQ(hotlink_similar_frames(doc.get(), {0, RECT}), (Frames{3, 5}));
    auto no_animation = document_new();
    EXPECT_TRUE(hotlink_similar_frames(no_animation.get(), {0, RECT}).empty());
}

}   // namespace
