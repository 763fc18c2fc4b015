// Which hotlink the Hot Link Editor has selected: a click on its area, a double-click that also
// opens its properties, and the first one shown once the selected one went.
#include "hotlink/hotlink_edit.h"
#include "hotlink/hotlink_editor.h"
#include "hotlink/hotlink_properties.h"
#include "model/hotlinks.h"
#include "shell/command_ids.h"

namespace {

bool is_hotlink_area(const AppState* app, uint32_t id) {
    return command_in_range(id, CMD_FIRST_HOTLINK_AREA, hotlink_state(app).hotlink_area_count);
}

// The selection: the area's index, the hotlink's id and its rectangle.
void select_area(AppState* app, uint32_t id, uint32_t hotlink_id) {
    HotlinkEditorState& editor = hotlink_state(app);
    editor.selected_hotlink_index = int32_t(id - CMD_FIRST_HOTLINK_AREA);
    editor.selected_hotlink = hotlink_id;
    const HotlinkTable* table = hotlink_table_find(editor.hotlink_document.get(), editor.hotlink_image_kind);
    int left = 0, top = 0, width = 0, height = 0;
    hotlink_get_geometry(table, hotlink_id, nullptr, nullptr, &left, &top, &width, &height);
    editor.selection_left = left;
    editor.selection_top = top;
    editor.selection_right = left + width;
    editor.selection_bottom = top + height;
}

}   // namespace

void hotlink_area_released(AppState* app, uint32_t id, uint32_t hotlink_id) {
    if (!is_hotlink_area(app, id)) return;
    select_area(app, id, hotlink_id);
    redraw_hotlink_editor(app);
}

void hotlink_area_double_clicked(AppState* app, uint32_t id, uint32_t hotlink_id) {
    if (!is_hotlink_area(app, id)) return;
    HotlinkEditorState& editor = hotlink_state(app);
    editor.selected_hotlink_index = int32_t(id - CMD_FIRST_HOTLINK_AREA);
    editor.selected_hotlink = hotlink_id;
    open_hotlink_properties(app);
}

void select_first_shown_hotlink(AppState* app) {
    HotlinkEditorState& editor = hotlink_state(app);
    editor.selected_hotlink = 0;
    editor.selected_hotlink_index = 0;
    redraw_hotlink_editor(app);
    const std::optional<HotlinkPlace> place = hotlink_place(editor.hotlink_document.get(), editor.selected_hotlink);
    const HotlinkRect rect = place ? place->rect : HotlinkRect{};
    editor.selection_left = rect.x;
    editor.selection_top = rect.y;
    editor.selection_right = rect.x + rect.width;
    editor.selection_bottom = rect.y + rect.height;
}
