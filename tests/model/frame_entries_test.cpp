// A frame list held entry by entry: its bytes stay those of the one contiguous list the file holds,
// damaged lists included, and copies share every entry.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/frame_entries.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Entries as frame_tag, frame_length, image bytes.
const Bytes A = {0, 0, 0, 1, 0, 0, 0, 3, 0xAA, 0xAA, 0xAA};
const Bytes B = {0, 0, 0, 2, 0, 0, 0, 2, 0xBB, 0xBB};
const Bytes C = {0, 0, 0, 3, 0, 0, 0, 4, 0xCC, 0xCC, 0xCC, 0xCC};
const Bytes D = {0, 0, 0, 4, 0, 0, 0, 1, 0xDD};
// Damage: bytes too few for a head after the last entry, and a last entry claiming 10 bytes of 4.
const Bytes TAIL = {0x78, 0x78, 0x78, 0x78, 0x78};
const Bytes C_CUT = {0, 0, 0, 3, 0, 0, 0, 10, 0xCC, 0xCC, 0xCC, 0xCC};

std::vector<FrameBlock> blocks(std::initializer_list<Bytes> entries) {
    std::vector<FrameBlock> made;
    for (const Bytes& entry : entries) made.emplace_back(Bytes(entry));
    return made;
}

void append(FrameEntries& list, std::initializer_list<Bytes> entries) {
    list.reserve(entries.size());
    list.append(blocks(entries));
}

// Each edit against the bytes the contiguous list had after it: entries rotated or cut out as
// whole byte ranges, new entries after everything, and the entries a walk of those bytes finds.
TEST(FrameEntries, EditsGiveTheBytesOfTheContiguousListDamagedOnesIncluded) {
    struct Case {
        const char* what;
        Bytes loaded;
        std::function<void(FrameEntries&)> edit;
        Bytes bytes;
        size_t count;
    };
    const Case cases[] = {
        {"move forward", A + B + C, [](FrameEntries& l) { l.move(0, 2); }, B + C + A, 3},
        {"move back", A + B + C, [](FrameEntries& l) { l.move(2, 0); }, C + A + B, 3},
        {"delete", A + B + C, [](FrameEntries& l) { l.erase(1); }, A + C, 2},
        {"append", A + B,
         [](FrameEntries& l) {
             append(l, {C, D});
         },
         A + B + C + D, 4},
        {"tail stays last on a move", A + B + C + TAIL, [](FrameEntries& l) { l.move(2, 0); }, C + A + B + TAIL, 3},
        {"tail goes with the last entry", A + B + C + TAIL, [](FrameEntries& l) { l.erase(2); }, A + B, 2},
        {"tail kept before another entry", A + B + C + TAIL, [](FrameEntries& l) { l.erase(0); }, B + C + TAIL, 2},
        // The tail and D read as one entry whose head claims far more than is left.
        {"append after a tail", A + B + C + TAIL, [](FrameEntries& l) { append(l, {D}); }, A + B + C + TAIL + D, 4},
        {"append after a tail, then that entry first", A + B + C + TAIL,
         [](FrameEntries& l) {
             append(l, {D});
             l.move(3, 0);
         },
         TAIL + D + A + B + C, 1},
        // The cut entry, moved first, takes 6 bytes of A; the rest of A reads as a cut head.
        {"cut entry moved first", A + B + C_CUT, [](FrameEntries& l) { l.move(2, 0); }, C_CUT + A + B, 2},
        {"cut entry stays last", A + B + C_CUT, [](FrameEntries& l) { l.erase(0); }, B + C_CUT, 2},
        // C_CUT takes 6 of D's 9 bytes; the other 3 are a tail.
        {"append after a cut entry", A + B + C_CUT, [](FrameEntries& l) { append(l, {D}); }, A + B + C_CUT + D, 3},
        {"only a tail", TAIL, [](FrameEntries&) {}, TAIL, 0},
    };
    for (const Case& c : cases) {
        FrameEntries list = FrameEntries::from_bytes(c.loaded);
        ASSERT_EQ(list.bytes(), c.loaded) << c.what << ": loaded as it was";
        c.edit(list);
        EXPECT_EQ(list.bytes(), c.bytes) << c.what;
        EXPECT_EQ(list.byte_size(), c.bytes.size()) << c.what;
        EXPECT_EQ(list.count(), c.count) << c.what;
        EXPECT_EQ(FrameEntries::from_bytes(c.bytes).count(), c.count) << c.what << ": as a load would find them";
    }
}

TEST(FrameEntries, ACopySharesEveryEntryAndAMoveChangesOnlyTheIndex) {
    const FrameEntries original = FrameEntries::from_bytes(A + B + C + D);
    FrameEntries copy = original;
    EXPECT_EQ(copy.index_block(), original.index_block());
    copy.move(3, 0);
    EXPECT_NE(copy.index_block(), original.index_block());
    EXPECT_EQ(original.bytes(), A + B + C + D) << "the original keeps its order";
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(copy.block((i + 1) % 4).block(), original.block(i).block()) << "entry " << i << " was not copied";
    EXPECT_FALSE(copy == original);

    // Moved back, the copy holds equal entries and takes the original's index again.
    copy.move(0, 3);
    EXPECT_TRUE(copy == original);
    copy.share_equal(original);
    EXPECT_EQ(copy.index_block(), original.index_block());

    // Equal bytes in another block are shared too; a different entry keeps the index apart.
    FrameEntries rebuilt = FrameEntries::from_bytes(A + B + C + D);
    rebuilt.share_equal(original);
    EXPECT_EQ(rebuilt.index_block(), original.index_block());
    FrameEntries changed = FrameEntries::from_bytes(A + B + C + C);
    changed.share_equal(original);
    EXPECT_NE(changed.index_block(), original.index_block());
    EXPECT_EQ(changed.block(1).block(), original.block(1).block());
    EXPECT_NE(changed.block(3).block(), original.block(3).block());
}

TEST(FrameEntries, AFailedReadLeavesTheListAsItWas) {
    FrameEntries list = FrameEntries::from_bytes(A + B);
    size_t left = 15;   // the read fails inside the second entry
    EXPECT_FALSE(FrameEntries::read(list, (C + D).size(), [&](uint8_t* out, size_t count) {
        if (count > left) return false;
        std::fill_n(out, count, 0);
        left -= count;
        return true;
    }));
    EXPECT_EQ(list.bytes(), A + B);
}

}   // namespace
