// Template 127: Hotlink Properties.
#include "resources/dialogs/controls.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/dialogs/hotlink_properties_ids.h"

namespace {
// The first-of-group flags split the radio buttons into two separate choices, what the hotlink
// does and where it is copied, so the order of the rows matters. Play Audio must pass false before
// DISABLED: both are plain bools and the group flag comes first in radio(), so DISABLED alone
// would start a group and leave the button enabled.
constexpr ControlTemplate CONTROLS[] = {
    radio(hotlink_properties_ids::REPLACE_FILE, "Replace File", 7, 7, 148, 10, FIRST_OF_GROUP),
    radio(hotlink_properties_ids::PLAY_AUDIO, "Play Audio", 7, 18, 204, 10, false, DISABLED),
    radio(hotlink_properties_ids::LINK_HTML, "Link to HTML", 7, 28, 161, 10),
    label(hotlink_properties_ids::TOOLTIP_LABEL, "Tooltip Text:", 7, 47, 40, 8, DISABLED),
    edit(hotlink_properties_ids::TOOLTIP, 55, 44, 166, 14, DISABLED),
    label(hotlink_properties_ids::TARGET_LABEL, "Target:", 7, 67, 40, 8),
    edit(hotlink_properties_ids::TARGET, 55, 65, 166, 14),
    label(hotlink_properties_ids::TARGET_HINT, "", 55, 82, 106, 8),
    label(hotlink_properties_ids::TARGET_FRAME_LABEL, "Target Frame:", 7, 97, 45, 8),
    edit(hotlink_properties_ids::TARGET_FRAME, 55, 94, 166, 14),
    label(hotlink_properties_ids::TARGET_FRAME_HINT,
          "(Such as \"_self\", \"_parent\", a named frame, or if blank, will start a new page)", 55, 113, 149, 20),
    radio(hotlink_properties_ids::COPY_COLUMN, "Copy Hotlink to Entire Column", 7, 140, 109, 10, FIRST_OF_GROUP),
    radio(hotlink_properties_ids::COPY_ROW, "Copy Hotlink to Entire Row", 7, 153, 101, 10),
    radio(hotlink_properties_ids::COPY_ALL, "Copy Hotlink to All Frames", 7, 166, 98, 10),
    default_button(1, "OK", 81, 187, 50, 14),
    button(2, "Cancel", 171, 187, 50, 14),
};
}   // namespace

// The fields and Cancel share a right edge, 55 + 166 = 171 + 50 = 221, which leaves 10 of the 231
// units as margin.
const DialogTemplate DIALOG_HOTLINK_PROPERTIES{127,         "Hotlink Properties", 231,     210,
                                               DIALOG_FONT, DIALOG_FONT_POINTS,   CONTROLS};
