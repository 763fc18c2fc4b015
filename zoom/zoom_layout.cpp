/*
 * Writes the big-endian fields of the layout block, either into a fresh zeroed block or over an
 * existing one; both ways go through the same patch, so the columns are worked out from the total
 * in one place.
 */
#include "zoom/zoom_layout.h"

#include <algorithm>

#include "model/byte_order.h"

namespace {
constexpr size_t kCountAt = 1, kModeAt = 5, kColumnsAt = 7, kTracksAt = 9, kOneAt = 11;
constexpr size_t kPatchedBytes = kTracksAt + 2;   // the fields a patch writes end with the tracks
}  // namespace

uint16_t zoom_layout_columns(uint32_t total, uint32_t tracks) {
    // No tracks give no columns instead of a division by zero; otherwise 17 images in 5 tracks
    // give 3, the remainder dropped.
    if (tracks == 0) return 0;
    return static_cast<uint16_t>(std::min<uint32_t>(total / tracks, UINT16_MAX));
}

std::array<uint8_t, kLayoutBlockBytes> zoom_layout_block(uint32_t total, uint16_t tracks) {
    std::array<uint8_t, kLayoutBlockBytes> block{};
    block[0] = 1;
    zoom_layout_patch(block, total, tracks);
    store_be16(&block[kOneAt], 1);
    return block;
}

bool zoom_layout_patch(std::span<uint8_t> block, uint32_t total, uint16_t tracks) {
    if (block.size() < kPatchedBytes) return false;
    store_be32(&block[kCountAt], total);
    store_be16(&block[kModeAt], kLayoutFixedTracks);
    store_be16(&block[kColumnsAt], zoom_layout_columns(total, tracks));
    store_be16(&block[kTracksAt], tracks);
    return true;
}
