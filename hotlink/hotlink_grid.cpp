/*
 * Lists the animation's frames in rising order and narrows that list to the targets of a hotlink
 * copy.
 */
#include "hotlink/hotlink_grid.h"

std::vector<uint32_t> hotlink_grid_frames(const AnimationGrid& grid, uint32_t skipped) {
    std::vector<uint32_t> frames;
    for (uint32_t f = 0; f < grid.frames; ++f)
        if (f != skipped) frames.push_back(f);
    return frames;
}

std::vector<uint32_t> hotlink_copy_targets(const AnimationGrid& grid, uint32_t frame, HotlinkCopy copy) {
    // A frame outside the grid has no cell to compare with.
    if (copy == HOTLINK_COPY_NONE || frame >= grid.frames) return {};
    const GridCell from = grid_cell_of(grid, frame);
    std::vector<uint32_t> targets = hotlink_grid_frames(grid, frame);
    std::erase_if(targets, [&](uint32_t f) {
        const GridCell cell = grid_cell_of(grid, f);
        if (copy == HOTLINK_COPY_COLUMN) return cell.column != from.column;
        if (copy == HOTLINK_COPY_ROW) return cell.track != from.track;
        // Copying to all drops nothing: from frame 2 of 6 the targets are 0, 1, 3, 4 and 5.
        return false;
    });
    return targets;
}
