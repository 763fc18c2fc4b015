/*
 * Checks how the raster cache renumbers and drops entries when the frames of one media item move,
 * go or are replaced. A cache is built from a list of keys, changed by one call and read back as
 * keys, so a comparison covers both the surviving numbers and the order of the entries. Entries of
 * a second media id sit among the others to show that they stay as they were.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "imaging/raster_cache.h"

namespace {

using Key = std::pair<int, uint32_t>;   // media id, index

// Entries keep the order of the keys. Each owns a zeroed 1 x 1 picture of four bytes, since only
// the keys are compared.
RasterCache cache_of(const std::vector<Key>& keys) {
    RasterCache cache;
    for (const Key& k : keys) {
        RasterCacheEntry e;
        e.media_id = static_cast<uint8_t>(k.first);
        e.index = k.second;
        e.image.pixels.reset(static_cast<uint8_t*>(std::calloc(4, 1)));
        e.image.width = e.image.height = 1;
        cache.push_back(std::move(e));
    }
    return cache;
}

std::vector<Key> keys_of(const RasterCache& cache) {
    std::vector<Key> out;
    for (const RasterCacheEntry& e : cache) out.emplace_back(e.media_id, e.index);
    return out;
}

struct MoveCase {
    uint32_t from, to;
    std::vector<Key> after;
};

// The entries keep their places and only their indices change. Moving 5 to 2 turns 5 into 2 and
// shifts 2, 3 and 4 up by one, while 6 and 1 lie outside the span and stay.
TEST(RasterCache, MoveRenumbersOnlyTheMovedMedia) {
    const std::vector<Key> before = {{0x66, 2}, {0x66, 3}, {0x66, 4}, {0x66, 5}, {0xFF, 0}, {0x66, 6}, {0x66, 1}};
    const MoveCase cases[] = {
        {5, 2, {{0x66, 3}, {0x66, 4}, {0x66, 5}, {0x66, 2}, {0xFF, 0}, {0x66, 6}, {0x66, 1}}},
        {2, 5, {{0x66, 5}, {0x66, 2}, {0x66, 3}, {0x66, 4}, {0xFF, 0}, {0x66, 6}, {0x66, 1}}},
        {4, 4, before},
        // A frame without a cache entry still shifts the others.
        {9, 0, {{0x66, 3}, {0x66, 4}, {0x66, 5}, {0x66, 6}, {0xFF, 0}, {0x66, 7}, {0x66, 2}}},
    };
    for (const MoveCase& c : cases) {
        RasterCache cache = cache_of(before);
        raster_cache_move(&cache, 0x66, c.from, c.to);
        EXPECT_EQ(keys_of(cache), c.after) << c.from << " -> " << c.to;
    }
}

TEST(RasterCache, RenumberFollowsEachFrameAndDropsThoseThatWent) {
    RasterCache cache = cache_of({{0x66, 0}, {0x66, 1}, {0xFF, 0}, {0x66, 2}, {0x66, 3}, {0x66, 7}});
    // Indexed by the old frame number: 0 becomes 3, 2 becomes 0 and 3 becomes 1.
    const int64_t now_at[] = {3, -1, 0, 1};   // frame 1 went; the others moved; 7 is past the list
    raster_cache_renumber(&cache, 0x66, now_at);
    EXPECT_EQ(keys_of(cache), (std::vector<Key>{{0x66, 3}, {0xFF, 0}, {0x66, 0}, {0x66, 1}}));
}

TEST(RasterCache, DropFrameClosesTheGap) {
    // Frame 3 loses its entry, 4 becomes 3, and 1 lies below the gap and stays.
    RasterCache cache = cache_of({{0x66, 4}, {0x66, 3}, {0xFF, 0}, {0x66, 1}});
    raster_cache_drop_frame(&cache, 0x66, 3);
    EXPECT_EQ(keys_of(cache), (std::vector<Key>{{0x66, 3}, {0xFF, 0}, {0x66, 1}}));
}

TEST(RasterCache, DropMediaAndReleaseAll) {
    RasterCache cache = cache_of({{0x66, 0}, {0xFF, 0}, {0x66, 1}});
    raster_cache_drop_media(&cache, 0x66);
    EXPECT_EQ(keys_of(cache), (std::vector<Key>{{0xFF, 0}}));
    raster_cache_release_all(&cache);
    EXPECT_TRUE(cache.empty());
}

}   // namespace
