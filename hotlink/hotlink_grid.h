#pragma once
// Copying a hotlink and deleting similar ones walk the animation's frames as the grid shows them
// (model/animation_grid.h): every frame, those past tracks x columns in their column of their own.
#include <cstdint>
#include <vector>

#include "model/animation_grid.h"

// Every frame of the grid in walk order, without `skipped`.
std::vector<uint32_t> hotlink_grid_frames(const AnimationGrid& grid, uint32_t skipped);

enum HotlinkCopy { HOTLINK_COPY_NONE, HOTLINK_COPY_COLUMN, HOTLINK_COPY_ROW, HOTLINK_COPY_ALL };

// The frames a hotlink on `frame` is copied to: the other frames drawn in its column, in its track
// (row), or all other frames; none for HOTLINK_COPY_NONE.
std::vector<uint32_t> hotlink_copy_targets(const AnimationGrid& grid, uint32_t frame, HotlinkCopy copy);
