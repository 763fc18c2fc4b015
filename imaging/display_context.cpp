/*
 * Lends a pane its window's context for one scope; a nested PaneContext finds dc set and neither
 * acquires nor releases.
 */
#include "imaging/display_context.h"

PaneContext::PaneContext(Pane* pane) : pane_(pane) {
    if (!pane_ || pane_->dc) return;
    pane_->dc = get_dc(pane_->window);
    acquired_ = pane_->dc != nullptr;
}

PaneContext::~PaneContext() {
    if (!acquired_) return;
    release_dc(pane_->window, pane_->dc);
    pane_->dc = nullptr;
}
