// How the grid follows an edit in place (undo, redo, the hotlink editor's OK): it keeps its
// selection within the frames and, while its layout stands, draws again only the cells whose
// frame or hotlink mark the edit changed, rather than the whole window.
#include <algorithm>
#include <optional>
#include <vector>

#include "model/animation_grid.h"
#include "model/media.h"
#include "panels/frame_grid.h"
#include "shell/command_ids.h"

namespace {

// The same frame at `frame` before and after: the entry the states share, or the same bytes.
bool same_frame(const Document& before, const Document& after, uint32_t frame) {
    const std::span<const uint8_t> was = frame_get(&before, MEDIA_ANIMATION, int(frame));
    const std::span<const uint8_t> now = frame_get(&after, MEDIA_ANIMATION, int(frame));
    return was.data() == now.data() || std::ranges::equal(was, now);
}

bool same_hotlinks(const Document& before, const Document& after) {
    return std::ranges::equal(before.hotlink_tables, after.hotlink_tables,
                              [](const auto& a, const auto& b) { return a->data == b->data; });
}

// The frames of the visible cells whose picture or hotlink mark differs from before.
std::vector<uint32_t> changed_visible_frames(const FrameGridState& grid, const Document& before,
                                             const Document& after) {
    const bool hotlinks_kept = same_hotlinks(before, after);
    std::vector<uint32_t> changed;
    const uint32_t last_track = std::min(grid.first_visible_track + grid.visible_tracks, grid.cells.tracks);
    const uint32_t last_column = std::min(grid.first_visible_column + grid.visible_columns, grid.column_count);
    for (uint32_t track = grid.first_visible_track; track < last_track; ++track)
        for (uint32_t column = grid.first_visible_column; column < last_column; ++column) {
            const std::optional<uint32_t> frame = grid_frame_at(grid.cells, {track, column});
            if (frame && (!hotlinks_kept || !same_frame(before, after, *frame))) changed.push_back(*frame);
        }
    return changed;
}

}   // namespace

bool grid_follow_edit(AppState* app, const Document& before) {
    FrameGridState& grid = grid_state(app);
    const Document& after = *app->document;
    const uint32_t frames = uint32_t(std::max(frame_total(&after, MEDIA_ANIMATION), 0));
    if (grid.selected_frame >= frames) grid.selected_frame = frames > 0 ? frames - 1 : 0;
    if (app->current_tab != ANIMATION_TAB || !pane_of(app, PANE_MAIN)) {
        grid.previous_frame = grid.selected_frame;
        return false;
    }
    const AnimationGrid now = animation_grid_of(&after);
    if (now != animation_grid_of(&before) || now != grid.cells) {
        grid.previous_frame = grid.selected_frame;
        return false;
    }
    redraw_frame_cells(app, changed_visible_frames(grid, before, after));
    return true;
}
