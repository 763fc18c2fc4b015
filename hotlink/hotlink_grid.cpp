#include "hotlink/hotlink_grid.h"

#include <algorithm>

#include "model/media.h"

namespace {

// Where the grid's counts sit in the animation's 16-byte layout block: u8 1, u32 image count,
// u16 layout mode, u16 columns, u16 tracks, u16 1, three zero bytes.
constexpr size_t LAYOUT_COLUMNS_AT = 7, LAYOUT_TRACKS_AT = 9, LAYOUT_COUNTS_END = 11;

} // namespace

HotlinkGrid hotlink_grid(Document* doc)
{
    HotlinkGrid grid;
    grid.frames = static_cast<uint32_t>(std::max(0, frame_total(doc, MEDIA_ANIMATION)));
    std::span<const uint8_t> layout = media_layout(doc, MEDIA_ANIMATION);
    if (layout.size() < LAYOUT_COUNTS_END) return grid;
    grid.columns = load_be16(layout.data() + LAYOUT_COLUMNS_AT);
    grid.tracks = std::max<uint32_t>(1, load_be16(layout.data() + LAYOUT_TRACKS_AT));
    return grid;
}

std::vector<uint32_t> hotlink_grid_frames(const HotlinkGrid& grid, uint32_t skipped)
{
    const auto cells = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{grid.tracks} * grid.columns, grid.frames));
    std::vector<uint32_t> frames;
    for (uint32_t f = 0; f < cells; ++f)
        if (f != skipped) frames.push_back(f);
    return frames;
}

std::vector<uint32_t> hotlink_copy_targets(const HotlinkGrid& grid, uint32_t frame, HotlinkCopy copy)
{
    if (copy == HOTLINK_COPY_NONE || grid.columns == 0) return {};
    std::vector<uint32_t> targets = hotlink_grid_frames(grid, frame);
    std::erase_if(targets, [&](uint32_t f) {
        if (copy == HOTLINK_COPY_COLUMN) return f % grid.columns != frame % grid.columns;
        if (copy == HOTLINK_COPY_ROW) return f / grid.columns != frame / grid.columns;
        return false;
    });
    return targets;
}
