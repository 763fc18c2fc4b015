// A record's bytes shared between holders: a change through one never shows through another.
#include <gtest/gtest.h>

#include <vector>

#include "model/shared_bytes.h"

namespace {

TEST(SharedBytes, ACopySharesTheBlockUntilOneSideChangesIt) {
    SharedBytes original(std::vector<uint8_t>{1, 2, 3});
    SharedBytes copy = original;
    EXPECT_EQ(copy.block(), original.block());
    EXPECT_EQ(original.other_holders(), 1);

    writable_bytes(copy).push_back(4);
    EXPECT_NE(copy.block(), original.block());
    EXPECT_EQ(original, (std::vector<uint8_t>{1, 2, 3})) << "the other holder keeps its bytes";
    EXPECT_EQ(copy, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(original.other_holders(), 0);
}

TEST(SharedBytes, TheOneHolderChangesItsBlockInPlace) {
    SharedBytes bytes(std::vector<uint8_t>{5, 6});
    const void* block = bytes.block();
    std::vector<uint8_t>& writable = writable_bytes(bytes, 100);
    EXPECT_GE(writable.capacity(), 100u);
    writable[0] = 9;
    EXPECT_EQ(bytes.block(), block) << "nothing was copied";
    EXPECT_EQ(bytes, (std::vector<uint8_t>{9, 6}));

    // A block shared again is copied once, with the room asked for, and then changed in place.
    SharedBytes held = bytes;
    std::vector<uint8_t>& copied = writable_bytes(bytes, 64);
    EXPECT_GE(copied.capacity(), 64u);
    const void* copy_block = bytes.block();
    EXPECT_NE(copy_block, held.block());
    writable_bytes(bytes).push_back(7);
    EXPECT_EQ(bytes.block(), copy_block);
    EXPECT_EQ(held, (std::vector<uint8_t>{9, 6}));
}

TEST(SharedBytes, EmptyAndAssignedBlocksReadLikeVectors) {
    SharedBytes none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.begin(), none.end());
    EXPECT_EQ(none, SharedBytes(std::vector<uint8_t>{})) << "no block and an empty one hold the same bytes";
    writable_bytes(none).push_back(1);
    EXPECT_EQ(none, (std::vector<uint8_t>{1}));

    SharedBytes kept = none;
    none = std::vector<uint8_t>{8, 8};   // a new block; the old one stays with `kept`
    EXPECT_EQ(kept, (std::vector<uint8_t>{1}));
    EXPECT_EQ(none[1], 8);
    EXPECT_EQ(std::span<const uint8_t>(none).size(), 2u);
    const std::vector<uint8_t> read = none;
    EXPECT_EQ(read, (std::vector<uint8_t>{8, 8}));
}

}   // namespace
