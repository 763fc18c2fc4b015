/*
 * Creates, resets and tears down the single application state and keeps each window's pane in its
 * fixed slot. Creation also serves as a reset, and teardown releases the main window's share
 * before the remaining panes and the record itself.
 */
#include "shell/app_state.h"

#include <new>

#include "model/document.h"
#include "model/status.h"
#include "platform/window.h"
#include "shell/buttons.h"
#include "shell/history_steps.h"
#include "shell/pane_paint.h"

AppState* g_app = nullptr;

int create_app_state(AppState** slot) {
    if (!*slot) {
        *slot = new (std::nothrow) AppState;
        if (!*slot) return STATUS_NO_APP_MEMORY;
    }
    // A state that already exists comes through here too: its buttons, cached rasters, grid and
    // document are replaced, while its panes stay attached.
    AppState* app = *slot;
    remove_all_buttons(app);
    raster_cache_release_all(&app->raster_cache);
    app->dialogs.animation_options_dialog = nullptr;
    app->grid.reset();
    app->applet_size_chosen = 0;
    app->transition_chosen = 0;
    document_free(std::move(app->document));
    app->document = document_new();
    // On this return the slot keeps its state but has no document, and the history has not been
    // restarted.
    if (!app->document) return STATUS_NO_MEMORY;
    history_restart(app);
    return STATUS_OK;
}

void free_app_state(AppState** slot) {
    if (!*slot) return;
    release_main_window_state(*slot);
    for (auto& pane : (*slot)->panes) free_pane(pane);
    destroy_cursor((*slot)->link_cursor);
    delete *slot;
    *slot = nullptr;
}

Pane* pane_of(AppState* app, uint32_t pane_index) {
    return pane_index < app->panes.size() ? app->panes[pane_index].get() : nullptr;
}

// Any pane already in the slot is replaced by a fresh one, so its earlier geometry is lost.
static int attach_pane(AppState* app, PaneIndex index, WindowHandle window) {
    app->panes[index] = std::make_unique<Pane>();
    app->panes[index]->window = window;
    return 0;
}

int attach_main_pane(AppState* app, WindowHandle window) { return attach_pane(app, PANE_MAIN, window); }

int attach_splash_pane(AppState* app, WindowHandle window) { return attach_pane(app, PANE_SPLASH, window); }

int update_main_pane_geometry(AppState* app, uint32_t width, uint32_t height) {
    return update_pane_geometry(app, PANE_MAIN, width, height);
}

int update_pane_geometry(AppState* app, uint32_t pane_index, uint32_t width, uint32_t height) {
    Pane* pane = app ? pane_of(app, pane_index) : nullptr;
    if (!pane) return 1;
    // Position comes from the window's outer frame but size from the caller, so left + width is
    // not the frame's right edge.
    const Rect outer = window_rect(pane->window);
    pane->left = outer.left;
    pane->top = outer.top;
    pane->width = width;
    pane->height = height;
    return 0;
}

void release_main_window_state(AppState* app) {
    document_free(std::move(app->document));
    raster_cache_release_all(&app->raster_cache);
    remove_all_buttons(app);
    free_pane(app->panes[PANE_MAIN]);
}

void release_splash_pane(AppState* app) { free_pane(app->panes[PANE_SPLASH]); }
