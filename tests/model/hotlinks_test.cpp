/*
 * Checks hotlinks, the rectangles that lie on a range of frames, together with the action stored
 * for each under the same id. The tests build documents with hotlink_create, then delete, match,
 * move or renumber hotlinks and look at the table bytes, the counts and the geometry read back. A
 * hotlink and its action come and go together, and a table disappears with its last item, so
 * tables are looked up again after deletions. The closing tests compare the way hotlinks follow
 * moved and deleted frames with a simple frame-by-frame model.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <utility>

#include "model/document.h"
#include "model/hotlinks.h"
#include "sample_projects.h"

namespace {

// Every hotlink made here is 30 wide and 40 high and lies on one frame only; the tests that match
// by rectangle rely on that size.
uint32_t create_on_frame(Document& doc, uint32_t frame, int x = 10, int y = 20) {
    return hotlink_create(&doc, MEDIA_ANIMATION, ACTION_REPLACE_FILE, frame, frame, x, y, 30, 40, "f.zpk", nullptr);
}

// Null once the last hotlink is gone, so callers that expect a table check it or ask again after a
// deletion.
HotlinkTable* animation_table(Document& doc) { return hotlink_table_find(&doc, MEDIA_ANIMATION); }

TEST(Hotlinks, IdsAreOneMoreThanTheLargest) {
    auto doc = document_new();
    EXPECT_EQ(hotlink_next_id(doc.get()), 1u);
    EXPECT_EQ(create_on_frame(*doc, 0), 1u);
    EXPECT_EQ(create_on_frame(*doc, 0), 2u);
    EXPECT_EQ(create_on_frame(*doc, 0), 3u);
    hotlink_delete(doc.get(), animation_table(*doc), 3);
    // With 3 deleted the largest id is 2, so 3 is given out again. Deleting 1 afterwards frees
    // nothing, because 3 is still the largest and the next id is 4.
    EXPECT_EQ(create_on_frame(*doc, 0), 3u);
    hotlink_delete(doc.get(), animation_table(*doc), 1);
    EXPECT_EQ(create_on_frame(*doc, 0), 4u);
}

TEST(Hotlinks, CreatedItemBytesAndGeometry) {
    auto doc = document_new();
    uint32_t id = create_on_frame(*doc, 5);
    HotlinkTable* table = animation_table(*doc);
    ASSERT_TRUE(table);
    // An 8-byte head and two elements of 10 bytes each make the 28. The rectangle is stored by its
    // edges, not its size: left 10, top 20, right 10 + 30 = 40, bottom 20 + 40 = 60.
    const uint8_t expected[28] = {2, 2,    0, 28, 0, 0,  0, 1,            // kind, elements, length, id
                                  0, 0x1C, 0, 0,  0, 5,  0, 0,  0, 5,     // frame range 5..5
                                  0, 3,    0, 10, 0, 20, 0, 40, 0, 60};   // rectangle
    ASSERT_EQ(table->data.size(), 28u);
    EXPECT_TRUE(std::equal(table->data.begin(), table->data.end(), expected));
    // 12 bytes of table head and the one item of 28.
    EXPECT_EQ(record_size(table->image), 40u);
    EXPECT_EQ(table_count(table->image), 1);
    uint32_t first = 0, last = 0;
    int x = 0, y = 0, w = 0, h = 0;
    hotlink_get_geometry(table, id, &first, &last, &x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{int(first), int(last), x, y, w, h}), (std::vector<int>{5, 5, 10, 20, 30, 40}));
    // An unknown id leaves the places alone.
    x = -7;
    // Places the caller does not want may be null.
    hotlink_get_geometry(table, 99, nullptr, nullptr, &x, nullptr, nullptr, nullptr);
    EXPECT_EQ(x, -7);
    // The hotlink's media id is in the directory with type 1.
    ASSERT_EQ(doc->info->entries.size(), 1u);
    EXPECT_EQ(doc->info->entries[0].image[entry_field::media_type], 1);

    auto view = hotlink_get(table, 0);
    ASSERT_TRUE(view);
    EXPECT_EQ(hotlink_view_id(*view), id);
    EXPECT_EQ(view->elements.size(), 2u);
    // Lookup is by position here, not by id, and ends empty past the last item.
    EXPECT_FALSE(hotlink_get(table, 1));
}

TEST(Actions, TextBlocksPerActionKind) {
    struct Case {
        uint8_t action;
        const char* text;
        const char* target;
        std::vector<uint8_t> block;
    };
    // Only a link block has the target count in front, 0 when there is no target. A file name is
    // stored as it is with its NUL, and a null text gives an empty block without even a NUL.
    const Case cases[] = {
        {ACTION_LINK_HTML, "http://a.bc", "_blank", {0,   7,   '_', 'b', 'l', 'a', 'n', 'k', 0,   'h', 't',
                                                     't', 'p', ':', '/', '/', 'a', '.', 'b', 'c', 0}},
        {ACTION_LINK_HTML, "u", nullptr, {0, 0, 'u', 0}},
        {ACTION_REPLACE_FILE, "n.zpk", nullptr, {'n', '.', 'z', 'p', 'k', 0}},
        {ACTION_PLAY_AUDIO, nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        auto doc = document_new();
        uint32_t id = hotlink_create(doc.get(), MEDIA_ANIMATION, c.action, 0, 0, 0, 0, 1, 1, c.text, c.target);
        ActionTable* table = action_table_find(doc.get(), id);
        ASSERT_TRUE(table);
        auto action = action_get(table, id);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->text, c.block);
        EXPECT_EQ(action->text_length, c.block.size());
        // The action's own length covers a 12-byte head and the text block, and the table adds 12
        // more. For "n.zpk" the block is 6 bytes, the action 18 and the record 30.
        EXPECT_EQ(load_be16(table->data.data() + action_field::length), 12 + c.block.size());
        EXPECT_EQ(load_be16(table->data.data() + action_field::flags), ACTION_ALWAYS);
        EXPECT_EQ(record_size(table->image), 24 + c.block.size());
    }
}

TEST(Actions, ReplaceKeepsOneActionPerHotlink) {
    auto doc = document_new();
    uint32_t id = create_on_frame(*doc, 0);
    ASSERT_EQ(action_replace(doc.get(), id, ACTION_LINK_HTML, "http://x/", "main"), STATUS_OK);
    ASSERT_EQ(doc->action_tables.size(), 1u);
    auto action = action_get(doc->action_tables[0].get(), id);
    EXPECT_EQ(action_view_code(*action), ACTION_LINK_HTML);
    // Position 1 is empty: the link took the place of the file action instead of being added
    // behind it.
    EXPECT_EQ(action_get_at(doc->action_tables[0].get(), 1), nullptr);
}

TEST(Hotlinks, DeletingTheOnlyHotlinkRemovesBothTables) {
    auto doc = document_new();
    uint32_t id = create_on_frame(*doc, 0);
    // Both kinds of table go once they are empty, so a document without hotlinks has none of
    // either.
    ASSERT_EQ(hotlink_delete(doc.get(), animation_table(*doc), id), STATUS_OK);
    EXPECT_TRUE(doc->hotlink_tables.empty());
    EXPECT_TRUE(doc->action_tables.empty());
}

TEST(Hotlinks, DeletingOneOfSeveralClosesTheGap) {
    auto doc = document_new();
    create_on_frame(*doc, 0);
    uint32_t middle = create_on_frame(*doc, 1);
    create_on_frame(*doc, 2);
    // Deletes by position, so 1 is the second hotlink, the one on frame 1.
    ASSERT_EQ(hotlink_delete_at(doc.get(), animation_table(*doc), 1), STATUS_OK);
    HotlinkTable* table = animation_table(*doc);
    EXPECT_EQ(table_count(table->image), 2);
    // The table head of 12 bytes and the two remaining items of 28.
    EXPECT_EQ(record_size(table->image), 12u + 56);
    EXPECT_EQ(hotlink_next_at_frame(table, 1, 0), 0u);
    EXPECT_EQ(action_table_find(doc.get(), middle), nullptr);
    // Each hotlink created here has an action table of its own, so two of the three remain.
    EXPECT_EQ(doc->action_tables.size(), 2u);
}

TEST(Hotlinks, NextAtFrameWalksAfterTheGivenId) {
    auto doc = document_new();
    // The ids rise in this order, so a and c share frame 4 with b on frame 3 between them. The
    // walk has to skip b, and it answers 0 when nothing follows.
    uint32_t a = create_on_frame(*doc, 4), b = create_on_frame(*doc, 3), c = create_on_frame(*doc, 4);
    HotlinkTable* table = animation_table(*doc);
    EXPECT_EQ(hotlink_next_at_frame(table, 4, 0), a);
    EXPECT_EQ(hotlink_next_at_frame(table, 4, a), c);
    EXPECT_EQ(hotlink_next_at_frame(table, 4, c), 0u);
    EXPECT_EQ(hotlink_next_at_frame(table, 3, 0), b);
    EXPECT_EQ(hotlink_next_at_frame(table, 4, 77), 0u);   // an id not in the table
    EXPECT_EQ(hotlink_count_rectangles(doc.get(), 4), 2);
    EXPECT_EQ(hotlink_count_rectangles(doc.get(), 9), 0);
}

TEST(Hotlinks, MatchingAndDeletingMatching) {
    auto doc = document_new();
    create_on_frame(*doc, 1, 10, 20);
    uint32_t second = create_on_frame(*doc, 1, 10, 20);
    uint32_t other = create_on_frame(*doc, 1, 50, 50);
    HotlinkTable* table = animation_table(*doc);
    // Two hotlinks fit exactly, and the later one is returned.
    EXPECT_EQ(hotlink_find_matching(table, 1, 10, 20, 30, 40), second);
    EXPECT_EQ(hotlink_find_matching(table, 2, 10, 20, 30, 40), 0u);

    hotlinks_delete_matching(doc.get(), 1, 1, 2, 3, 4);   // nothing has that rectangle
    EXPECT_EQ(table_count(animation_table(*doc)->image), 3);
    // Unlike the search, this removes every hotlink that fits, both of them here, and leaves the
    // one at 50, 50.
    hotlinks_delete_matching(doc.get(), 1, 10, 20, 30, 40);
    ASSERT_TRUE(animation_table(*doc));
    EXPECT_EQ(table_count(animation_table(*doc)->image), 1);
    EXPECT_EQ(hotlink_next_at_frame(animation_table(*doc), 1, 0), other);
    hotlinks_delete_matching(doc.get(), 1, 50, 50, 30, 40);
    EXPECT_FALSE(animation_table(*doc));
}

TEST(Hotlinks, SetGeometryRewritesInPlace) {
    auto doc = document_new();
    uint32_t id = create_on_frame(*doc, 0);
    // Media id 9 has no hotlink table, so there is nothing to change.
    EXPECT_EQ(hotlink_set_geometry(doc.get(), 9, id, 1, 1, 0, 0, 1, 1), STATUS_MISSING);
    ASSERT_EQ(hotlink_set_geometry(doc.get(), MEDIA_ANIMATION, id, 2, 2, 100, 200, 300, 400), STATUS_OK);
    int x, y, w, h;
    uint32_t first, last;
    hotlink_get_geometry(animation_table(*doc), id, &first, &last, &x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{int(first), int(last), x, y, w, h}), (std::vector<int>{2, 2, 100, 200, 300, 400}));
}

TEST(Hotlinks, FollowFrameMoves) {
    struct Case {
        uint32_t from, to;
        std::vector<uint32_t> frames_after;
    };   // frame of hotlink k, drawn on frame k
    // Moving frame 0 to 2 puts frames 1 and 2 one place earlier, so the hotlinks drawn on frames 0
    // to 3 end on 2, 0, 1 and 3.
    const Case cases[] = {{0, 2, {2, 0, 1, 3}}, {2, 0, {1, 2, 0, 3}}, {3, 1, {0, 2, 3, 1}}};
    for (const Case& c : cases) {
        auto doc = document_new();
        std::vector<uint32_t> ids;
        for (uint32_t frame = 0; frame < 4; ++frame) ids.push_back(create_on_frame(*doc, frame));
        ASSERT_EQ(hotlinks_follow_frame_move(doc.get(), MEDIA_ANIMATION, c.from, c.to), STATUS_OK);
        for (size_t k = 0; k < ids.size(); ++k) {
            // 99 is no frame in these cases, so a lookup that fails shows up in the comparison.
            uint32_t first = 99, last = 99;
            int x = 0;
            hotlink_get_geometry(animation_table(*doc), ids[k], &first, &last, &x, nullptr, nullptr, nullptr);
            EXPECT_EQ(first, c.frames_after[k]) << c.from << "->" << c.to << " hotlink " << k;
            EXPECT_EQ(last, first);
            EXPECT_EQ(x, 10);   // the rectangle stays
        }
    }
    auto doc = document_new();
    // A move onto the same place is refused, while a real move in a document without hotlinks
    // succeeds with nothing to do.
    EXPECT_EQ(hotlinks_follow_frame_move(doc.get(), MEDIA_ANIMATION, 1, 1), STATUS_MISSING);
    EXPECT_EQ(hotlinks_follow_frame_move(doc.get(), MEDIA_ANIMATION, 0, 1), STATUS_OK);
}

TEST(Hotlinks, FollowFrameMoveEndsOnAHotlinkWithoutFrameRange) {
    // A loaded hotlink with only a rectangle holds every frame; moving frames must still end.
    auto doc = document_new();
    // Built by hand because hotlink_create always gives a frame range. Such a hotlink is still
    // found on a frame after being moved off it, so a loop that ran until the frame held no more
    // hotlinks would not finish.
    HotlinkView view;
    view.head[hotlink_field::kind] = HOTLINK_KIND_TOOL;
    auto& rectangle = view.elements.emplace_back();
    store_be16(rectangle.data(), ELEMENT_RECTANGLE);
    uint32_t id = 0;
    ASSERT_EQ(hotlink_add(doc.get(), &view, MEDIA_ANIMATION, &id), STATUS_OK);
    EXPECT_EQ(hotlinks_follow_frame_move(doc.get(), MEDIA_ANIMATION, 0, 3), STATUS_OK);
    EXPECT_EQ(hotlink_next_at_frame(animation_table(*doc), 2, 0), id);
}

// Hotlinks spanning several frames (as another tool may write them) follow a move or a deletion
// as the frame-by-frame rule has it: each frame that shifts, in the order the frames shift, takes
// the hotlinks it holds one frame on; the moved frame takes its own. A plain copy of that rule is
// the reference for the one walk over the table.
using Range = std::pair<uint32_t, uint32_t>;
using Ranges = std::map<uint32_t, Range>;   // by hotlink id; gone when deleted

// Goes through the ids known before the edit, so a deleted hotlink is simply absent from the
// result. When all are deleted the table is null, and the lookup must then leave both values alone
// as well.
Ranges ranges_of(Document& doc, const Ranges& before) {
    Ranges now;
    for (const auto& [id, range] : before) {
        uint32_t first = UINT32_MAX, last = UINT32_MAX;   // left so for a hotlink that is gone
        hotlink_get_geometry(animation_table(doc), id, &first, &last, nullptr, nullptr, nullptr, nullptr);
        if (first != UINT32_MAX) now[id] = {first, last};
    }
    return now;
}

// A range that holds the frame shrinks to the single frame it moves onto: 2..5 with frame 3
// shifted onto 2 becomes 2..2. Later shifts then see only that one frame.
void shift_frame(Ranges& ranges, uint32_t frame, uint32_t onto) {
    std::vector<uint32_t> holding;
    for (const auto& [id, range] : ranges)
        if (range.first <= frame && frame <= range.second) holding.push_back(id);
    for (uint32_t id : holding) ranges[id] = {onto, onto};
}

Ranges reference_move(Ranges ranges, uint32_t from, uint32_t to) {
    // Collected before anything shifts, because the shifts change ranges and could hide or add
    // holders of the moved frame. These hotlinks are placed last, which overrides what the shifts
    // did to them.
    std::vector<uint32_t> moved;
    for (const auto& [id, range] : ranges)
        if (range.first <= from && from <= range.second) moved.push_back(id);
    // The shifts start next to the moved frame and go towards its new place, so a hotlink just
    // shifted is not caught again. In the other order a hotlink on 2 would go to 1 and then to 0.
    // The backward loop compares before it decrements, so moving 3 to 0 visits 2, 1 and 0 without
    // wrapping below zero.
    if (from < to)
        for (uint32_t f = from + 1; f <= to; ++f) shift_frame(ranges, f, f - 1);
    else
        for (uint32_t f = from; f-- > to;) shift_frame(ranges, f, f + 1);
    for (uint32_t id : moved) ranges[id] = {to, to};
    return ranges;
}

Ranges reference_delete(Ranges ranges, uint32_t frame, uint32_t count) {
    // A hotlink that holds the deleted frame goes entirely, even if it spans others: 1..3 is
    // removed with frame 2. One on 3..5 survives the deletion of frame 1 and becomes 2..2, as
    // frame 3 is the first of its frames to shift.
    std::erase_if(ranges, [&](const auto& held) { return held.second.first <= frame && frame <= held.second.second; });
    for (uint32_t f = frame + 1; f < count; ++f) shift_frame(ranges, f, f - 1);
    return ranges;
}

TEST(Hotlinks, HotlinksOverSeveralFramesFollowMovesAndDeletionsFrameByFrame) {
    constexpr uint32_t FRAMES = 8;
    // The fixed seed gives the same 300 rounds on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        auto doc = document_new();
        Ranges ranges;
        for (int k = 0; k < 5; ++k) {
            uint32_t first = random() % FRAMES, last = random() % FRAMES;
            if (first > last) std::swap(first, last);
            // About a third of the ranges are cut to one frame, so single and spanning hotlinks
            // are mixed in a table.
            if (random() % 3 == 0) last = first;
            const uint32_t id = hotlink_create(doc.get(), MEDIA_ANIMATION, ACTION_REPLACE_FILE, first, last, 10, 20, 30,
                                               40, "f.zpk", nullptr);
            ASSERT_NE(id, 0u);
            ranges[id] = {first, last};
        }
        const uint32_t from = random() % FRAMES, to = random() % FRAMES;
        // Equal places cannot be tested as a move, which would return STATUS_MISSING, so those
        // rounds delete the frame instead.
        if (random() % 2 == 0 && from != to) {
            ASSERT_EQ(hotlinks_follow_frame_move(doc.get(), MEDIA_ANIMATION, from, to), STATUS_OK);
            EXPECT_EQ(ranges_of(*doc, ranges), reference_move(ranges, from, to)) << "move " << from << "->" << to;
        } else {
            ASSERT_EQ(hotlinks_follow_frame_delete(doc.get(), MEDIA_ANIMATION, from, FRAMES), STATUS_OK);
            EXPECT_EQ(ranges_of(*doc, ranges), reference_delete(ranges, from, FRAMES)) << "delete " << from;
        }
    }
}

}   // namespace
