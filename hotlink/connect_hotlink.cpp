#include "hotlink/connect_hotlink.h"

#include "hotlink/hotlink_editor.h"
#include "hotlink/hotlink_properties.h"

void connect_hotlink(ToolOperations& ops) {
    ops.hotlink_editor_procedure = hotlink_editor_procedure;
    ops.open_hotlink_editor = open_hotlink_editor;
    ops.redraw_hotlink_editor = redraw_hotlink_editor;
    ops.delete_hotlink = delete_hotlink;
    ops.accept_hotlink_edits = accept_hotlink_edits;
    ops.discard_hotlink_edits = discard_hotlink_edits;
    ops.close_hotlink_editor = close_hotlink_editor;
    ops.open_hotlink_properties = open_hotlink_properties;
    ops.hotlink_properties_command = hotlink_properties_command;
}
