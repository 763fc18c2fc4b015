/*
 * Fills the hotlink entries of the operations table with the editor's functions, so a caller
 * holding the table can reach the editor without including its headers.
 */
#include "hotlink/connect_hotlink.h"

#include "hotlink/hotlink_editor.h"
#include "hotlink/hotlink_properties.h"

void connect_hotlink(ToolOperations& ops) {
    ops.hotlink_editor_procedure = hotlink_editor_procedure;
    ops.open_hotlink_editor = open_hotlink_editor;
    ops.delete_hotlink = delete_hotlink;
    ops.accept_hotlink_edits = accept_hotlink_edits;
    ops.discard_hotlink_edits = discard_hotlink_edits;
    ops.close_hotlink_editor = close_hotlink_editor;
    ops.hotlink_editor_holds_edits = hotlink_editor_holds_edits;
    ops.settle_hotlink_edits = settle_hotlink_edits;
    ops.hotlink_area_released = hotlink_area_released;
    ops.hotlink_area_double_clicked = hotlink_area_double_clicked;
    // Appended, not assigned, so routes already in the list stay; a second call would add this one
    // again.
    ops.dialog_routes.push_back(route_hotlink_properties);
}
