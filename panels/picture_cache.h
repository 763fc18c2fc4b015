#pragma once
// The panels' way into the raster cache: one entry per picture, decoded on first use and kept; a
// picture that does not decode is remembered as such until its entry is marked stale.
#include <cstdint>
#include <span>

#include "imaging/raster_cache.h"

// The entry of (media id, index), made at the head of the cache when there is none.
RasterCacheEntry& picture_entry(RasterCache* cache, uint8_t media_id, uint32_t index);
// The entry's picture (GIF, JPEG or BMP), decoded from `bytes` when it is new or stale; null when
// it has no pixels.
const Raster* decoded_picture(RasterCacheEntry& entry, std::span<const uint8_t> bytes);
// The entry's picture shrunk to at most width × height, remade only when that size or the picture
// changed; null when it has no pixels.
const Raster* scaled_picture(RasterCacheEntry& entry, uint32_t width, uint32_t height);
