/*
 * Finds or creates a picture's cache entry, decodes it when stale and keeps one shrunken copy
 * beside it. Callers go through picture_entry, decoded_picture and scaled_picture in that order,
 * since the last one reads the image the second one filled.
 */
#include "panels/picture_cache.h"

#include "imaging/image_decode.h"
#include "imaging/raster_scale.h"
#include "panels/bmp_picture.h"

RasterCacheEntry& picture_entry(RasterCache* cache, uint8_t media_id, uint32_t index) {
    for (RasterCacheEntry& entry : *cache)
        if (entry.media_id == media_id && entry.index == index) return entry;
    RasterCacheEntry& entry = cache->emplace_front();
    entry.media_id = media_id;
    entry.index = index;
    entry.stale = true;   // nothing decoded yet
    return entry;
}

const Raster* decoded_picture(RasterCacheEntry& entry, std::span<const uint8_t> bytes) {
    if (entry.stale) {
        // scaled_picture compares only size and depth, so a copy of the old picture would pass for
        // a new one of the same dimensions.
        raster_release(&entry.scaled);
        // A BMP (only ever a thumbnail of an old project) has no signature decode_image knows.
        entry.decode_failed = !decode_image(bytes, &entry.image) && !decode_bmp_picture(bytes, &entry.image);
        // Cleared after a failure too, so damaged bytes are not decoded again at every redraw.
        entry.stale = false;
    }
    return entry.decode_failed ? nullptr : &entry.image;
}

const Raster* scaled_picture(RasterCacheEntry& entry, uint32_t width, uint32_t height) {
    Raster& scaled = entry.scaled;
    if (scaled.width != width || scaled.height != height || scaled.bytes_per_pixel != entry.image.bytes_per_pixel ||
        !scaled.pixels)
        raster_shrink(&entry.image, &scaled, width, height);
    return raster_has_picture(scaled) ? &scaled : nullptr;
}
