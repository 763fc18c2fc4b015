/*
 * Keeps the frame indices of cached pictures in step as frames are moved, reordered or deleted.
 * Indices change in place, so entries keep their position in the list.
 */
#include "imaging/raster_cache.h"

#include <algorithm>

void raster_cache_release_all(RasterCache* cache) { cache->clear(); }

// Moving frame 1 to 3 turns 2 and 3 into 1 and 2. The frames between shift even when the moved one
// is not cached.
void raster_cache_move(RasterCache* cache, uint8_t media_id, uint32_t from, uint32_t to) {
    const auto moved = std::find_if(cache->begin(), cache->end(), [&](const RasterCacheEntry& e) {
        return e.media_id == media_id && e.index == from;
    });
    for (auto it = cache->begin(); it != cache->end(); ++it) {
        if (it == moved || it->media_id != media_id) continue;
        if (to < from && it->index >= to && it->index < from) ++it->index;
        if (to >= from && it->index > from && it->index <= to) --it->index;
    }
    if (moved != cache->end()) moved->index = to;
}

void raster_cache_renumber(RasterCache* cache, uint8_t media_id, std::span<const int64_t> now_at) {
    for (auto it = cache->begin(); it != cache->end();) {
        if (it->media_id != media_id) {
            ++it;
        } else if (it->index < now_at.size() && now_at[it->index] >= 0) {
            // Each entry is looked up once by its old index, so swapped frames cannot be
            // renumbered twice.
            it->index = uint32_t(now_at[it->index]);
            ++it;
        } else {
            it = cache->erase(it);
        }
    }
}

void raster_cache_drop_media(RasterCache* cache, uint8_t media_id) {
    cache->remove_if([&](const RasterCacheEntry& e) { return e.media_id == media_id; });
}

void raster_cache_drop_frame(RasterCache* cache, uint8_t media_id, uint32_t index) {
    // Removal must precede the shift: when frame 2 goes, frame 3 becomes 2 and would otherwise be
    // dropped too.
    cache->remove_if([&](const RasterCacheEntry& e) { return e.media_id == media_id && e.index == index; });
    // Note: only the frames of the same media id shift; another item's indices (the thumbnail's
    // 0) never name these frames.
    for (RasterCacheEntry& e : *cache)
        if (e.media_id == media_id && e.index > index) --e.index;
}
