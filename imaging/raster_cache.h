#pragma once
// The decoded pictures the panels keep between redraws, keyed by media id and frame index.
#include <cstdint>
#include <list>
#include <span>

#include "imaging/raster.h"

struct RasterCacheEntry {
    Raster image;             // the decoded picture at full size
    Raster scaled;            // the copy last fitted to a cell or view
    uint8_t media_id = 0;     // the owner's media id: 0x66 animation frames, 0xFF the thumbnail
    uint32_t index = 0;       // frame index within that media item
    int32_t drawn_left = 0;   // where `scaled` was last drawn; 0 when not drawn in this redraw
    int32_t drawn_top = 0;
    bool stale = false;           // decode again on the next use
    bool decode_failed = false;   // the bytes gave no picture; not tried again until stale
};

// New entries go to the front; a std::list keeps entries in place while others come and go.
using RasterCache = std::list<RasterCacheEntry>;

void raster_cache_release_all(RasterCache* cache);
// Renumbers the entries of `media_id` after one of its frames moved from `from` to `to`.
void raster_cache_move(RasterCache* cache, uint8_t media_id, uint32_t from, uint32_t to);
// Gives each entry of `media_id` the number its frame now has, `now_at[index]`, and drops the
// entries whose frame went (-1, or an index past `now_at`): the pictures follow their frames
// through any reordering, so none is decoded again.
void raster_cache_renumber(RasterCache* cache, uint8_t media_id, std::span<const int64_t> now_at);
void raster_cache_drop_media(RasterCache* cache, uint8_t media_id);
// Drops the entry (media_id, index) and moves the later frames of that media id down by one.
void raster_cache_drop_frame(RasterCache* cache, uint8_t media_id, uint32_t index);
