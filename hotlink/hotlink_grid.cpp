#include "hotlink/hotlink_grid.h"

#include <algorithm>

#include "model/animation_settings.h"
#include "model/media.h"

HotlinkGrid hotlink_grid(const Document* doc) {
    const AnimationLayout layout = layout_of(doc, MEDIA_ANIMATION);
    HotlinkGrid grid;
    grid.frames = static_cast<uint32_t>(std::max(0, frame_total(doc, MEDIA_ANIMATION)));
    grid.columns = layout.columns;
    grid.tracks = std::max<uint32_t>(1, layout.tracks);
    return grid;
}

std::vector<uint32_t> hotlink_grid_frames(const HotlinkGrid& grid, uint32_t skipped) {
    const auto cells = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{grid.tracks} * grid.columns, grid.frames));
    std::vector<uint32_t> frames;
    for (uint32_t f = 0; f < cells; ++f)
        if (f != skipped) frames.push_back(f);
    return frames;
}

std::vector<uint32_t> hotlink_copy_targets(const HotlinkGrid& grid, uint32_t frame, HotlinkCopy copy) {
    if (copy == HOTLINK_COPY_NONE || grid.columns == 0) return {};
    std::vector<uint32_t> targets = hotlink_grid_frames(grid, frame);
    std::erase_if(targets, [&](uint32_t f) {
        if (copy == HOTLINK_COPY_COLUMN) return f % grid.columns != frame % grid.columns;
        if (copy == HOTLINK_COPY_ROW) return f / grid.columns != frame / grid.columns;
        return false;
    });
    return targets;
}
