#pragma once
// The animation's frames as the user sees them in the grid: tracks (rows) by columns, numbered
// track by track from 0. The player plays tracks x columns frames with columns = frames / tracks,
// so up to tracks - 1 frames at the end fall outside that block and are never played. Rather than
// hide them, the grid shows them in one more column, top down, marked as not played. The grid,
// its keys and drags, hotlink copies and "delete similar" all walk the cells this way, and the
// layout block's stored counts follow the frame list through layout_follow_frames.
#include <cstdint>
#include <optional>

#include "model/animation_settings.h"
#include "model/records.h"

struct AnimationGrid {
    uint32_t frames = 0;
    uint32_t tracks = 1;    // at least 1
    uint32_t columns = 0;   // the played columns; 0 without frames
    uint32_t played() const { return tracks * columns; }
    uint32_t unplayed() const { return frames - played(); }
    // The played columns and, when some frames are not played, the column that shows them.
    uint32_t drawn_columns() const { return columns + (unplayed() > 0 ? 1 : 0); }
    friend bool operator==(const AnimationGrid&, const AnimationGrid&) = default;
};

// The grid of `frames` frames laid out in the stored track count (held to 1..frames).
AnimationGrid animation_grid(uint32_t frames, uint32_t stored_tracks);
// The grid of the document's animation, from its frame count and its layout block's tracks.
AnimationGrid animation_grid_of(const Document* doc);

struct GridCell {
    uint32_t track = 0, column = 0;
};
// Where `frame` (below grid.frames) is drawn.
GridCell grid_cell_of(const AnimationGrid& grid, uint32_t frame);
// The frame drawn at the cell; none for a cell that holds no frame.
std::optional<uint32_t> grid_frame_at(const AnimationGrid& grid, GridCell cell);
// The frame `tracks` rows below `frame` (above when negative), in the same column; none when that
// cell is outside the grid or holds no frame.
std::optional<uint32_t> grid_frame_across_tracks(const AnimationGrid& grid, uint32_t frame, int64_t tracks);

// The layout after the frame list changed to `frames` frames: the image count follows; one track
// has a column per frame; fixed tracks have frames / tracks columns, and fewer frames than tracks
// leave a track per frame in one column.
AnimationLayout layout_for_frames(AnimationLayout layout, uint32_t frames);
// Brings the animation's stored layout block up to date with its frame count, whatever its mode.
// Nothing without a frame list or without a block whose fields the bytes cover. Model status.
int layout_follow_frames(Document* doc, uint8_t media_id);
// The animation laid out in `tracks` tracks (at least 1, as the tracks field holds them): columns
// follow, and more than one track is kept as fixed tracks so that later imports and deletions keep
// the count.
AnimationLayout layout_with_tracks(AnimationLayout layout, uint16_t tracks, uint32_t frames);
