// What the main window draws: background bands, toolbar, the tab column and the panel.
#include <array>

#include "imaging/display_bitmaps.h"
#include "imaging/display_text.h"
#include "model/media.h"
#include "model/status.h"
#include "shell/buttons.h"
#include "shell/command_ids.h"
#include "shell/main_window.h"

namespace {

// Bitmap ids of the frame.
enum FrameBitmap : int {
    TOOLBAR_TEXTURE = 202,
    SEPARATOR_TEXTURE = 203,
    BODY_TEXTURE = 204,
    TAB_FACE = 205,
    TAB_FACE_BELOW_SELECTED = 206,
    FIRST_TAB_FACE_SELECTED = 207,
    FIRST_TAB_FACE = 209,
    TAB_FACE_SELECTED = 210,
    // Two bitmaps make the line down the right side of the tab column: JOIN_LINE above the
    // selected tab, FILL_LINE below it.
    JOIN_LINE = 211,
    FILL_LINE = 212,
    FILL_BELOW_TABS = 213,
    FILL_BELOW_LAST_TAB = 214,
    JOIN_CORNER = 215,
    JOIN_SELECTED_TAB = 216,
    JOIN_FIRST_TAB = 217,
    CAPTION_SELECTED_FIRST = 218,   // tab t > 0: 219 + t
    CAPTION_FIRST = 225,            // tab t > 0: 226 + t
};

constexpr int TOOLBAR_BOTTOM = 60;
constexpr int SEPARATOR_BOTTOM = 63;
constexpr int BODY_TOP = 64;
constexpr int TAB_LEFT = 2;
constexpr int TAB_RIGHT = 120;
constexpr int TAB_TOP = 69;
constexpr int TAB_HEIGHT = 34;
constexpr int BELOW_TABS_TOP = 271;
// Left edge of each tab's caption. A tab added without an entry here would get 0 and have its
// caption at the window's edge.
constexpr std::array<int, TAB_COUNT> CAPTION_X{28, 26, 27, 41, 41, 21};

struct ToolbarButton {
    uint32_t id;
    const char* label;
    int left;
};
constexpr std::array<ToolbarButton, 4> TOOLBAR{{
    {CMD_NEW, "New", 20},
    {CMD_OPEN, "Open", 166},
    {CMD_OPTIONS, "Options", 313},
    {CMD_PUBLISH, "Publish", 460},
}};
constexpr int TOOLBAR_BUTTON_WIDTH = 114;
constexpr int TOOLBAR_BUTTON_TOP = 10;
constexpr int TOOLBAR_BUTTON_BOTTOM = 44;

// The three button slots of a panel.
struct PanelButton {
    uint32_t id;
    const char* label;
};
constexpr std::array<int, 3> SLOT_LEFT{150, 300, 450};
constexpr int SLOT_WIDTH = 114;
constexpr int SLOT_TOP = 100;
constexpr int SLOT_BOTTOM = 124;
constexpr std::array<PanelButton, 3> THUMBNAIL_BUTTONS{{
    {CMD_OPEN_THUMBNAIL, "Open Thumbnail"},
    {CMD_DELETE_THUMBNAIL, "Delete Thumbnail"},
    {CMD_IMAGE_EFFECTS, "Image Effects"},
}};
constexpr std::array<PanelButton, 3> ANIMATION_BUTTONS{{
    {CMD_ADD_FRAME, "Add Frame"},
    {CMD_DELETE_FRAME, "Delete Frame"},
    {CMD_ANIMATION_OPTIONS, "Animation Options"},
}};
constexpr const char* FUTURE_SENTENCE = "This option will be supported in a future version.";

void draw_at(Pane* pane, int x, int y, int id) { draw_resource_bitmap(pane, x, y, -1, -1, id); }

int tab_top(uint32_t tab) { return TAB_TOP + TAB_HEIGHT * int(tab); }

// Draws one tab's face, join and caption. The first tab has bitmaps of its own and, when another
// tab is selected, also draws the line from the top of the body down to that tab.
void draw_tab(Pane* pane, uint32_t tab, uint32_t selected) {
    const bool is_selected = tab == selected;
    if (tab == 0) {
        draw_at(pane, TAB_LEFT, tab_top(0), is_selected ? FIRST_TAB_FACE_SELECTED : FIRST_TAB_FACE);
        if (is_selected) {
            draw_at(pane, 102, 62, JOIN_FIRST_TAB);
        } else {
            draw_at(pane, 117, 62, JOIN_CORNER);
            // Ends just above the selected tab's join: for tab 1 the line stops at 34 + 54 = 88
            // and the join starts at 103 - 14 = 89.
            tile_bitmap(pane, -1, -1, 120, BODY_TOP, 122, TAB_HEIGHT * int(selected) + 54, JOIN_LINE);
        }
        draw_at(pane, CAPTION_X[0], tab_top(0) + 11, is_selected ? CAPTION_SELECTED_FIRST : CAPTION_FIRST);
        return;
    }
    const int face = is_selected ? TAB_FACE_SELECTED : tab == selected + 1 ? TAB_FACE_BELOW_SELECTED : TAB_FACE;
    draw_at(pane, TAB_LEFT, tab_top(tab), face);
    // The join reaches 14 rows above the tab's top, over the tab above.
    if (is_selected) draw_at(pane, 102, tab_top(tab) - 14, JOIN_SELECTED_TAB);
    // Tab numbers start at 1 here, so the ids skip one after the first caption: tab 2 has 219 + 2
    // = 221 when selected and 226 + 2 = 228 when not.
    draw_at(pane, CAPTION_X[tab], tab_top(tab) + 11,
            int(tab) + (is_selected ? CAPTION_SELECTED_FIRST + 1 : CAPTION_FIRST + 1));
}

void add_panel_buttons(AppState* app, const std::array<PanelButton, 3>& buttons) {
    for (size_t i = 0; i < buttons.size(); ++i)
        add_button(app, PANE_MAIN, buttons[i].id, SLOT_LEFT[i], SLOT_TOP, SLOT_LEFT[i] + SLOT_WIDTH, SLOT_BOTTOM,
                   buttons[i].label);
}

// An operation left empty draws nothing, and draw_panel still puts the tab's buttons up.
void draw_panel_with(AppState* app, Pane* pane, PanelDraw draw, bool clear_all) {
    if (draw) draw(app, pane, clear_all);
}

bool composite_has_both(AppState* app) {
    const Document* doc = app->document.get();
    // A thumbnail without data counts as none, and without a document the answer is false.
    return doc && doc->thumbnail && !doc->thumbnail->data.empty() &&
           media_find(app->document.get(), SUBTYPE_DATA, MEDIA_ANIMATION);
}

}   // namespace

void draw_main_bands(Pane* pane) {
    const int width = int(pane->width), height = int(pane->height);
    tile_bitmap(pane, -1, -1, 0, 0, width, TOOLBAR_BOTTOM, TOOLBAR_TEXTURE);
    tile_bitmap(pane, -1, -1, 0, TOOLBAR_BOTTOM, width, SEPARATOR_BOTTOM, SEPARATOR_TEXTURE);
    tile_bitmap(pane, -1, -1, 0, BODY_TOP, width, height, BODY_TEXTURE);
}

int draw_main_frame(AppState* app, Pane* pane) {
    if (!pane || !pane->dc) return STATUS_NO_DC;
    // The bands would paint over the tabs, so they go first.
    draw_main_bands(pane);
    for (const ToolbarButton& b : TOOLBAR)
        add_button(app, PANE_MAIN, b.id, b.left, TOOLBAR_BUTTON_TOP, b.left + TOOLBAR_BUTTON_WIDTH,
                   TOOLBAR_BUTTON_BOTTOM, b.label);
    const uint32_t selected = app->current_tab;
    // Top to bottom matters: the selected tab's join overlaps the tab above, which has to be there
    // already.
    for (uint32_t tab = 0; tab < TAB_COUNT; ++tab) draw_tab(pane, tab, selected);
    const int height = int(pane->height);
    if (selected == COMPOSITE_TAB) {
        tile_bitmap(pane, -1, -1, TAB_LEFT, BELOW_TABS_TOP, 119, height, FILL_BELOW_LAST_TAB);
    } else {
        tile_bitmap(pane, -1, -1, TAB_LEFT, BELOW_TABS_TOP, 119, height, FILL_BELOW_TABS);
        // The line goes on 11 rows below the selected tab: tab 1 ends at 103 + 34 = 137 and the
        // line starts at 34 + 114 = 148. The Composite tab has no line here.
        tile_bitmap(pane, -1, -1, 120, TAB_HEIGHT * int(selected) + 114, 122, height, FILL_LINE);
    }
    // The id carries the tab: the area of tab 3 has CMD_FIRST_TAB + 3.
    for (uint32_t tab = 0; tab < TAB_COUNT; ++tab)
        add_hot_area(app, PANE_MAIN, CMD_FIRST_TAB + tab, TAB_LEFT, tab_top(tab), TAB_RIGHT, tab_top(tab) + TAB_HEIGHT);
    return STATUS_OK;
}

// The panels with buttons take their old ones out before they draw, so a redraw does not build on
// records of the draw before. Buttons of the other tabs are not touched here.
int draw_panel(AppState* app, Pane* pane) {
    if (!pane || !pane->dc) return STATUS_NO_DC;
    switch (app->current_tab) {
    case THUMBNAIL_TAB:
        remove_buttons(app, THUMBNAIL_PANEL_IDS);
        draw_panel_with(app, pane, app->ops.draw_thumbnail_panel, true);
        add_panel_buttons(app, THUMBNAIL_BUTTONS);
        break;
    case ANIMATION_TAB:
        remove_buttons(app, ANIMATION_PANEL_IDS);
        // The cells go too, since the grid may now have fewer frames than at the last draw.
        remove_buttons(app, FRAME_CELL_IDS);
        draw_panel_with(app, pane, app->ops.draw_frame_grid, true);
        add_panel_buttons(app, ANIMATION_BUTTONS);
        break;
    case COMPOSITE_TAB:
        // Note: the button goes first, so that a project opened meanwhile without a thumbnail
        // or frames keeps no invisible "Transition Options" behind.
        remove_buttons(app, CMD_TRANSITION_OPTIONS, CMD_TRANSITION_OPTIONS);
        // Placed from the right edge, 114 wide as the slots are: a pane 600 wide gives 450 to 564,
        // the third slot's place.
        if (composite_has_both(app))
            add_button(app, PANE_MAIN, CMD_TRANSITION_OPTIONS, int(pane->width) - 150, SLOT_TOP, int(pane->width) - 36,
                       SLOT_BOTTOM, "Transition Options");
        draw_panel_with(app, pane, app->ops.draw_composite_panel, false);
        break;
    default:   // Panorama, Audio and Video carry no function yet
        draw_system_text(pane, 200, 144, 255, 255, 255, FUTURE_SENTENCE);
        break;
    }
    return STATUS_OK;
}
