/*
 * Keeps the drawing context and the 8-bit palette of a pane in the pane itself. begin_pane_paint
 * stores the context there for the drawing that follows and end_pane_paint clears it, so the two
 * go in pairs. The depth and the palette outlast a paint and are reused by the next.
 */
#include "shell/pane_paint.h"

#include "imaging/display_bitmaps.h"
#include "imaging/display_context.h"
#include "platform/dc.h"
#include "platform/resources.h"

namespace {

void select_and_realise(Pane* pane) {
    if (!pane->palette || !pane->dc) return;
    // Realising works on the palette the context holds at that moment, so the selection has to
    // come first.
    select_palette(pane->dc, pane->palette);
    realize_palette(pane->dc);
}

}   // namespace

bool begin_pane_paint(Pane* pane) {
    pane->dc = begin_paint(pane->window, nullptr);
    if (!pane->dc) return false;
    if (pane->bits_per_pixel == 0) pane->bits_per_pixel = uint8_t(display_bits_per_pixel());
    if (pane->bits_per_pixel == 8 && !pane->palette) {
        // Only the bitmap's colour table is wanted; the bitmap itself goes at once.
        delete_bitmap(load_bitmap_resource(RESOURCE_PALETTE_BITMAP_ID, &pane->palette));
    }
    select_and_realise(pane);
    return true;
}

void end_pane_paint(Pane* pane) {
    end_paint(pane->window, pane->dc);
    pane->dc = nullptr;
}

void realise_pane_palette(Pane* pane) {
    if (!pane || !pane->palette) return;
    PaneContext context(pane);
    select_and_realise(pane);
}

void free_pane(std::unique_ptr<Pane>& slot) {
    if (!slot) return;
    delete_palette(slot->palette);
    slot->palette = nullptr;
    release_pane_bitmaps(slot.get());
    slot.reset();
}
