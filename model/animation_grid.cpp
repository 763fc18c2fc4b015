/*
 * Maps frame numbers to grid cells and back, and keeps the stored layout counts in step with the
 * frame list. The mapping functions work on an AnimationGrid alone, while the layout functions
 * change a copy that layout_follow_frames writes back to the document.
 */
#include "model/animation_grid.h"

#include <algorithm>

#include "model/media.h"
#include "model/status.h"

namespace {

// A negative total counts as no frames; converted directly it would become a huge unsigned number.
uint32_t animation_frames(const Document* doc, uint8_t media_id) {
    return uint32_t(std::max(frame_total(doc, media_id), 0));
}

}   // namespace

AnimationGrid animation_grid(uint32_t frames, uint32_t stored_tracks) {
    AnimationGrid grid;
    grid.frames = frames;
    // Held to at least 1, so the division is defined. 10 frames in 4 tracks give 2 columns: 8
    // frames played, 2 not.
    grid.tracks = grid_tracks(stored_tracks, frames);
    grid.columns = frames / grid.tracks;
    return grid;
}

AnimationGrid animation_grid_of(const Document* doc) {
    return animation_grid(animation_frames(doc, MEDIA_ANIMATION), layout_of(doc, MEDIA_ANIMATION).tracks);
}

GridCell grid_cell_of(const AnimationGrid& grid, uint32_t frame) {
    // In that grid frame 9 lands in track 1, column 2. With no columns played() is 0, so this
    // branch also keeps the divisions below from dividing by zero.
    if (frame >= grid.played()) return {frame - grid.played(), grid.columns};
    return {frame / grid.columns, frame % grid.columns};
}

std::optional<uint32_t> grid_frame_at(const AnimationGrid& grid, GridCell cell) {
    if (cell.track >= grid.tracks) return std::nullopt;
    if (cell.column < grid.columns) return cell.track * grid.columns + cell.column;
    // The extra column is filled only in its first unplayed() tracks.
    if (cell.column == grid.columns && cell.track < grid.unplayed()) return grid.played() + cell.track;
    return std::nullopt;
}

std::optional<uint32_t> grid_frame_across_tracks(const AnimationGrid& grid, uint32_t frame, int64_t tracks) {
    if (frame >= grid.frames) return std::nullopt;
    const GridCell from = grid_cell_of(grid, frame);
    // Signed 64-bit, so that one step up from track 0 gives -1 instead of wrapping round.
    const int64_t track = int64_t{from.track} + tracks;
    if (track < 0 || track >= int64_t{grid.tracks}) return std::nullopt;
    return grid_frame_at(grid, {uint32_t(track), from.column});
}

AnimationLayout layout_for_frames(AnimationLayout layout, uint32_t frames) {
    layout.image_count = frames;
    if (layout.mode == LAYOUT_SINGLE_TRACK) {
        layout.columns = uint16_t(frames);
        layout.tracks = 1;
        layout.one = 1;
    } else if (layout.mode == LAYOUT_FIXED_TRACKS) {
        if (frames < layout.tracks) {
            layout.tracks = uint16_t(frames);
            layout.columns = 1;
        } else {
            // A stored track count of 0 also gets here, and grid_tracks raises it to 1 for the
            // division only.
            layout.columns = uint16_t(frames / grid_tracks(layout.tracks, frames));
        }
    }
    return layout;
}

int layout_follow_frames(Document* doc, uint8_t media_id) {
    if (!media_find(doc, SUBTYPE_DATA, media_id)) return STATUS_OK;
    const std::span<uint8_t> block = media_layout(doc, media_id);
    if (block.size() < layout_field::field_bytes) return STATUS_OK;   // none, or too short to patch
    return layout_store(doc, media_id, layout_for_frames(layout_read(block), animation_frames(doc, media_id)));
}

AnimationLayout layout_with_tracks(AnimationLayout layout, uint16_t tracks, uint32_t frames) {
    layout.tracks = std::max<uint16_t>(tracks, 1);
    layout.columns = uint16_t(frames / layout.tracks);
    layout.image_count = frames;
    // In single-track mode the next layout_for_frames would put the count back to 1. One track
    // leaves the mode as it was.
    if (layout.tracks > 1) layout.mode = LAYOUT_FIXED_TRACKS;
    return layout;
}
