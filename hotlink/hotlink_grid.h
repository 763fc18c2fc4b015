#pragma once
// The animation's frames as the grid shows them: tracks (rows) by columns, numbered track by
// track from 0. Copying a hotlink and deleting similar ones walk the grid this way.
#include <cstdint>
#include <vector>

#include "model/records.h"

struct HotlinkGrid {
    uint32_t tracks = 1;    // at least 1
    uint32_t columns = 0;   // 0: the grid is empty
    uint32_t frames = 0;    // frames the animation holds; cells past them are not walked
};

// The grid of the document's animation, from its layout block and its frame count. Without a
// layout block, or a stored count the block does not cover, there is one track and no columns.
HotlinkGrid hotlink_grid(const Document* doc);

// The frames of the grid walk that exist, in walk order, without `skipped`.
std::vector<uint32_t> hotlink_grid_frames(const HotlinkGrid& grid, uint32_t skipped);

enum HotlinkCopy { HOTLINK_COPY_NONE, HOTLINK_COPY_COLUMN, HOTLINK_COPY_ROW, HOTLINK_COPY_ALL };

// The frames a hotlink on `frame` is copied to: the other frames of its column, of its track, or
// all other frames; none for HOTLINK_COPY_NONE or a grid without columns.
std::vector<uint32_t> hotlink_copy_targets(const HotlinkGrid& grid, uint32_t frame, HotlinkCopy copy);
