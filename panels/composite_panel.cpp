/*
 * Draws the Composite tab as a vertical chain of shapes chosen from the document: a thumbnail
 * disc, a mouse click diamond and an animation disc, joined by arrows. A running y tells where the
 * next shape starts, so a skipped step moves the later ones up.
 */
#include "panels/composite_panel.h"

#include <algorithm>
#include <string_view>

#include "imaging/display_bitmaps.h"
#include "imaging/display_context.h"
#include "imaging/display_lines.h"
#include "imaging/display_text.h"
#include "model/byte_order.h"
#include "model/media.h"
#include "panels/option_values.h"
#include "panels/panel_background.h"

namespace {

constexpr int DISC = 235, DISC_SIZE = 60;
constexpr int DIAMOND = 234, DIAMOND_SIZE = 67;

// An 80-pixel caption on a 60-pixel disc starts 10 pixels left of it.
void draw_caption(Pane* pane, int left, int shape_size, int y, std::string_view text) {
    // Signed: a caption wider than its shape stands out on both sides.
    draw_bitmap_text(pane, left + (shape_size - bitmap_text_width(pane, text)) / 2, y, 48, 48, 48, text);
}

// A light arrow down over its dark shadow, one pixel right and down.
void draw_arrow_down(Pane* pane, int x, int top) {
    draw_arrow(pane, x + 1, top + 1, x + 1, top + 31, 7, 1, 24, 24, 24, false, true);
    draw_arrow(pane, x, top, x, top + 30, 7, 1, 235, 235, 235, false, true);
}

void draw_disc(Pane* pane, int x, int y, std::string_view caption) {
    draw_resource_keyed(pane, x, y, 0, 0, 255, DISC);
    draw_caption(pane, x, DISC_SIZE, y + 25, caption);
}

}   // namespace

void draw_composite_panel(AppState* app, Pane* pane, bool clear_all) {
    if (!pane) return;
    PaneContext context(pane);
    if (!context.dc()) return;
    const int width = int(std::max(pane->width, PANEL_FLOOR_WIDTH)),
              height = int(std::max(pane->height, PANEL_FLOOR_HEIGHT));
    // Without clear_all the shapes go over whatever the pane already shows.
    if (clear_all) tile_panel_background(pane, 132, 132, width - 8, height + 42);
    Document* doc = app->document.get();
    const bool thumbnail = doc->thumbnail && !doc->thumbnail->data.empty();
    const bool animation = media_find(doc, SUBTYPE_DATA, MEDIA_ANIMATION) != nullptr;
    // 184 is the 124-pixel left margin plus the disc's 60, which centres the disc in the space
    // right of that margin; 191 does the same for the 67-pixel diamond.
    const int disc_x = (width - 184) / 2 + 124;
    int y = 94;
    if (thumbnail) {
        draw_disc(pane, disc_x, y, "Thumbnail");
        if (!animation) return;
        // The disc spans 94 to 154 and the arrow 30 more, hence the next shape at 184. With a
        // diamond, 184 + 67 + 30 gives 281.
        draw_arrow_down(pane, disc_x + 29, 154);
        y = 184;
        // A project without an info record counts as not automatic, so it gets the mouse click
        // step.
        const bool automatic =
            doc->info && (load_be32(doc->info->image.data() + info_field::flags) & INFO_AUTOMATIC_TRANSITION);
        if (!automatic) {
            const int diamond_x = (width - 191) / 2 + 124;
            draw_resource_keyed(pane, diamond_x, y, 0, 0, 255, DIAMOND);
            draw_caption(pane, diamond_x, DIAMOND_SIZE, 207, "Mouse");
            draw_caption(pane, diamond_x, DIAMOND_SIZE, 217, "Click");
            draw_arrow_down(pane, diamond_x + 32, 251);
            y = 281;
        }
    }
    if (animation) draw_disc(pane, disc_x, y, "Animation");
}

// Clears as well, because a shape drawn earlier may no longer belong in the picture.
void redraw_composite_if_shown(AppState* app) {
    if (app->current_tab == COMPOSITE_TAB) draw_composite_panel(app, pane_of(app, PANE_MAIN), true);
}
