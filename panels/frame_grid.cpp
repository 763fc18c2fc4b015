#include "panels/frame_grid.h"

#include <algorithm>
#include <optional>

#include "imaging/display.h"
#include "imaging/display_bitmaps.h"
#include "imaging/display_context.h"
#include "imaging/display_text.h"
#include "model/hotlinks.h"
#include "model/media.h"
#include "panels/picture_cache.h"
#include "platform/dc.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"

namespace {

constexpr int BACKGROUND = 204;   // the body texture, tiled from (0, 64)
constexpr int BACKGROUND_X = 0, BACKGROUND_Y = 64;
constexpr int BAR_GAP = 10;   // between the images and a scroll bar
constexpr const char* HINT = "Double-click an image to add a hotlink.";
constexpr int HINT_LEFT = 236, HINT_ABOVE_BOTTOM = 22, HINT_HEIGHT = 16;
constexpr const char* NOT_PLAYED = "not played";
constexpr int PLACEHOLDER_TEXT_HEIGHT = 14;   // the system font's line

void tile_background(Pane* pane, int left, int top, int right, int bottom) {
    tile_bitmap(pane, BACKGROUND_X, BACKGROUND_Y, left, top, right, bottom, BACKGROUND);
}

struct Size {
    uint32_t width = 0, height = 0;
};

// The picture's size fitted into a cell less 6 across and 8 down, keeping its proportions.
Size fit_into_cell(uint32_t width, uint32_t height, const GridGeometry& grid) {
    const uint32_t room_x = grid.cell_width - 6, room_y = grid.cell_height - 8;
    if (width > room_x) {
        height = uint32_t(uint64_t{room_x} * height / width);
        width = room_x;
    }
    if (height > room_y) {
        width = uint32_t(uint64_t{room_y} * width / height);
        height = room_y;
    }
    return {width, height};
}

// Where the drawing stops on the right and at the bottom: before a scroll bar that stands there.
struct Limits {
    int right, bottom;
};
Limits panel_limits(AppState* app, const Pane* pane) {
    Limits limits{int(std::max(pane->width, PANEL_MIN_WIDTH)) - 8, int(std::max(pane->height, PANEL_MIN_HEIGHT)) - 8};
    if (const Button* tracks = find_button(app, SCROLL_GRID_TRACKS)) limits.right = tracks->left - 1;
    if (const Button* columns = find_button(app, SCROLL_GRID_COLUMNS)) limits.bottom = columns->top - 1;
    return limits;
}

// The scroll bars stand beside the largest image that could be drawn in the last visible cell;
// before any image was decoded (just after Open), beside the grid itself.
Limits bar_anchors(const AppState* app, const GridGeometry& grid) {
    const int cell_left = grid.left + int((grid.visible_columns - 1) * grid.cell_width);
    const int cell_top = grid.top + int((grid.visible_tracks - 1) * grid.cell_height);
    Limits anchors{0, 0};
    for (const RasterCacheEntry& entry : app->raster_cache) {
        if (entry.media_id != MEDIA_ANIMATION || !raster_has_picture(entry.image)) continue;
        const Size fitted = fit_into_cell(entry.image.width, entry.image.height, grid);
        anchors.right = std::max(anchors.right, cell_left + int(grid.cell_width + fitted.width) / 2);
        anchors.bottom = std::max(anchors.bottom, cell_top + int(grid.cell_height + fitted.height) / 2);
    }
    if (anchors.right == 0) anchors.right = grid.left + int(grid.visible_columns * grid.cell_width);
    if (anchors.bottom == 0) anchors.bottom = grid.top + int(grid.visible_tracks * grid.cell_height);
    return anchors;
}

void clamp_scroll_positions(FrameGridState& state, const GridGeometry& grid) {
    state.first_visible_track = std::min(state.first_visible_track, grid.tracks - grid.visible_tracks);
    state.first_visible_column = std::min(state.first_visible_column, grid.columns - grid.visible_columns);
}

void place_scroll_bars(AppState* app, const GridGeometry& grid) {
    const FrameGridState& state = grid_state(app);
    const Limits anchors = bar_anchors(app, grid);
    if (grid.columns > grid.visible_columns)
        set_scroll_bar(app, PANE_MAIN, SCROLL_GRID_COLUMNS, grid.left, anchors.bottom + BAR_GAP,
                       int(grid.visible_columns * grid.cell_width), int(state.first_visible_column), 0,
                       int(grid.columns - grid.visible_columns), false);
    else
        remove_buttons(app, SCROLL_GRID_COLUMNS, SCROLL_GRID_COLUMNS);
    if (grid.tracks > grid.visible_tracks)
        set_scroll_bar(app, PANE_MAIN, SCROLL_GRID_TRACKS, anchors.right + BAR_GAP, grid.top,
                       int(grid.visible_tracks * grid.cell_height), int(state.first_visible_track), 0,
                       int(grid.tracks - grid.visible_tracks), true);
    else
        remove_buttons(app, SCROLL_GRID_TRACKS, SCROLL_GRID_TRACKS);
}

// The hint is anti-aliased text blended into what is under it: its background is laid again first,
// or every redraw would blend it once more until it turns bold.
void draw_hint(Pane* pane, Limits limits) {
    // Note: the cells may reach the hint's top two rows, which hold no ink; those stay.
    const int top = int(pane->height) - HINT_ABOVE_BOTTOM;
    tile_background(pane, HINT_LEFT, top + 2, limits.right, std::min(top + HINT_HEIGHT, int(pane->height) - 1));
    draw_system_text(pane, HINT_LEFT, top, 240, 240, 240, HINT);
}

// One drawing pass over the visible cells.
struct GridPass {
    AppState* app;
    Pane* pane;
    const GridGeometry& grid;
    Limits limits;
    bool clear_all;
    bool drew_any = false;
    uint32_t last_drawn = 0;

    void clear_panel() { tile_background(pane, 132, 132, limits.right, limits.bottom); }

    // The cell's last column and row, held to the panel (a scroll bar may stand over its edge).
    int cell_right(int cell_left) const { return std::min(cell_left + int(grid.cell_width) - 1, limits.right); }
    int cell_bottom(int cell_top) const { return std::min(cell_top + int(grid.cell_height) - 1, limits.bottom); }

    void clear_cell(uint32_t row, uint32_t column, int cell_left, int cell_top) {
        tile_background(pane, cell_left, cell_top, cell_right(cell_left), cell_bottom(cell_top));
        grid_state(app).drawn_cell_sizes[size_t{row} * grid.visible_columns + column] = {};
    }

    // A "?" centred in the placeholder, drawn only when the placeholder is tall enough to hold it,
    // so that it never reaches into the cells above and below.
    void draw_placeholder_mark(int left, int top, int right, int bottom) {
        if (bottom - top < PLACEHOLDER_TEXT_HEIGHT) return;
        draw_system_text(pane, (left + right) / 2 - 3, (top + bottom - PLACEHOLDER_TEXT_HEIGHT) / 2, 200, 200, 200,
                         "?");
    }

    // Frames past tracks x columns stay visible in a column of their own, outlined and labelled,
    // since the player never shows them.
    void mark_not_played(int cell_left, int cell_top) {
        const int right = cell_right(cell_left), bottom = cell_bottom(cell_top);
        frame_rectangle(pane, cell_left + 1, cell_top + 1, right - 1, bottom - 1, 128, 128, 128);
        if (bottom - cell_top >= 2 * PLACEHOLDER_TEXT_HEIGHT)
            draw_system_text(pane, cell_left + 4, bottom - PLACEHOLDER_TEXT_HEIGHT, 255, 255, 0, NOT_PLAYED);
    }

    // `redrawn`: the cell held another picture or outline before, so it is cleared first.
    void draw_cell(uint32_t row, uint32_t column, bool redrawn = false) {
        FrameGridState& state = grid_state(app);
        const int cell_left = grid.left + int(column * grid.cell_width);
        const int cell_top = grid.top + int(row * grid.cell_height);
        const std::optional<uint32_t> frame =
            grid_frame_at(grid.cells, {row + state.first_visible_track, column + state.first_visible_column});
        if (!frame) {   // below the last frame that is not played
            clear_cell(row, column, cell_left, cell_top);
            return;
        }
        const uint32_t index = *frame;
        RasterCacheEntry& entry = picture_entry(&app->raster_cache, MEDIA_ANIMATION, index);
        const Raster* picture =
            decoded_picture(entry, frame_image(frame_get(app->document.get(), MEDIA_ANIMATION, int(index))));
        // A frame that does not decode gets a placeholder of the cell's inner size, so that it
        // can still be selected, dragged and deleted.
        const Size fitted = picture ? fit_into_cell(picture->width, picture->height, grid)
                                    : Size{grid.cell_width - 6, grid.cell_height - 8};
        const int left = cell_left + int(grid.cell_width - fitted.width) / 2;
        const int top = cell_top + int(grid.cell_height - fitted.height) / 2;
        const int right = left + int(fitted.width), bottom = top + int(fitted.height);

        FrameGridState::CellSize& drawn = state.drawn_cell_sizes[size_t{row} * grid.visible_columns + column];
        const bool shrank = drawn.width > fitted.width || drawn.height > fitted.height;
        if (redrawn || index == state.previous_frame || index == state.selected_frame || shrank)
            clear_cell(row, column, cell_left, cell_top);
        drawn = {fitted.width, fitted.height};
        if (!drew_any && clear_all) clear_panel();
        drew_any = true;

        if (const Raster* scaled = picture ? scaled_picture(entry, fitted.width, fitted.height) : nullptr) {
            draw_raster(pane, scaled, left, top, -1, -1);
        } else {
            frame_rectangle(pane, left, top, right, bottom, 160, 160, 160);
            draw_placeholder_mark(left, top, right, bottom);
        }
        if (index >= grid.cells.played()) mark_not_played(cell_left, cell_top);
        if (index == state.selected_frame) frame_rectangle(pane, left - 2, top - 2, right + 2, bottom + 2, 255, 0, 0);
        if (hotlink_count_rectangles(app->document.get(), index) != 0)
            frame_rectangle(pane, left, top - 7, left + 4, top - 3, 255, 0, 0);
        else
            tile_background(pane, left, top - 7, left + 4, top - 3);
        entry.drawn_left = left;
        entry.drawn_top = top;
        add_hot_area(app, PANE_MAIN, CMD_FIRST_FRAME_CELL + index, left, top, right, bottom);
        last_drawn = std::max(last_drawn, index);
    }
};

// The grid of the document's frames in the pane as it is now.
GridGeometry current_geometry(const AppState* app, const Pane* pane) {
    const Document* doc = app->document.get();
    const uint32_t frames = uint32_t(std::max(frame_total(doc, MEDIA_ANIMATION), 0));
    return grid_geometry(frames, layout_of(doc, MEDIA_ANIMATION).tracks, pane->width, pane->height);
}

// Whether the last whole drawing still stands for this grid: single cells can go over it. Its cells
// must still be there too: a change that removed them (Animation Options' OK) awaits a whole
// drawing.
bool drawn_view_stands(AppState* app, const GridGeometry& grid, const Pane* pane) {
    const FrameGridState& state = grid_state(app);
    const FrameGridState::DrawnView& view = state.drawn_view;
    const std::optional<uint32_t> first_cell =
        grid_frame_at(grid.cells, {state.first_visible_track, state.first_visible_column});
    return view.valid && view.pane_width == pane->width && view.pane_height == pane->height &&
           view.first_track == state.first_visible_track && view.first_column == state.first_visible_column &&
           state.cells == grid.cells && first_cell && find_button(app, CMD_FIRST_FRAME_CELL + *first_cell);
}

}   // namespace

void draw_frame_grid(AppState* app, Pane* pane, bool clear_all) {
    if (!pane || !pane->window) return;
    PaneContext context(pane);
    pane->bits_per_pixel = uint8_t(display_bits_per_pixel());
    for (RasterCacheEntry& entry : app->raster_cache) entry.drawn_left = entry.drawn_top = 0;
    FrameGridState& state = grid_state(app);

    const GridGeometry grid = current_geometry(app, pane);
    if (state.selected_frame > grid.cells.frames) state.selected_frame = 0;
    state.cells = grid.cells;
    state.column_count = grid.columns;
    state.track_count = grid.tracks;
    state.visible_columns = grid.visible_columns;
    state.visible_tracks = grid.visible_tracks;
    clamp_scroll_positions(state, grid);
    if (grid.columns == grid.visible_columns) remove_buttons(app, SCROLL_GRID_COLUMNS, SCROLL_GRID_COLUMNS);
    if (grid.tracks == grid.visible_tracks) remove_buttons(app, SCROLL_GRID_TRACKS, SCROLL_GRID_TRACKS);
    state.drawn_cell_sizes.resize(size_t{grid.visible_columns} * grid.visible_tracks);

    GridPass pass{app, pane, grid, panel_limits(app, pane), clear_all};
    for (uint32_t row = 0; row < grid.visible_tracks; ++row)
        for (uint32_t column = 0; column < grid.visible_columns; ++column) pass.draw_cell(row, column);
    if (grid.columns > 0) place_scroll_bars(app, grid);
    state.frame_cell_count = pass.drew_any ? pass.last_drawn + 1 : 0;
    state.previous_frame = state.selected_frame;
    if (clear_all && !pass.drew_any) pass.clear_panel();
    if (grid.columns != 0 || grid.tracks != 0) draw_hint(pane, pass.limits);
    state.drawn_view = {pane->width, pane->height, state.first_visible_track, state.first_visible_column, true};
}

std::vector<uint32_t> frames_between(uint32_t a, uint32_t b) {
    std::vector<uint32_t> frames;
    for (uint32_t frame = std::min(a, b); frame <= std::max(a, b); ++frame) frames.push_back(frame);
    return frames;
}

void redraw_frame_cells(AppState* app, const std::vector<uint32_t>& frames) {
    Pane* pane = pane_of(app, PANE_MAIN);
    if (!pane || !pane->window) return;
    FrameGridState& state = grid_state(app);
    const GridGeometry grid = current_geometry(app, pane);
    if (!drawn_view_stands(app, grid, pane)) {
        redraw_frame_grid(app, false);
        return;
    }
    PaneContext context(pane);
    GridPass pass{app, pane, grid, panel_limits(app, pane), false};
    auto redraw = [&](uint32_t frame) {
        if (frame >= grid.cells.frames) return;
        const GridCell cell = grid_cell_of(grid.cells, frame);
        if (cell.track < state.first_visible_track || cell.column < state.first_visible_column) return;
        const uint32_t row = cell.track - state.first_visible_track, column = cell.column - state.first_visible_column;
        if (row < grid.visible_tracks && column < grid.visible_columns) pass.draw_cell(row, column, true);
    };
    for (uint32_t frame : frames) redraw(frame);
    if (state.previous_frame != state.selected_frame) {
        redraw(state.previous_frame);
        redraw(state.selected_frame);
    }
    state.previous_frame = state.selected_frame;
}

void redraw_frame_grid(AppState* app, bool clear_all) {
    remove_buttons(app, FRAME_CELL_IDS);
    draw_frame_grid(app, app->panes[PANE_MAIN].get(), clear_all);
}
