// Template 127: Hotlink Properties.
#include "resources/dialogs/controls.h"
#include "resources/dialogs/dialog_templates.h"

namespace {
constexpr ControlTemplate CONTROLS[] = {
    radio(1047, "Replace File", 7, 7, 148, 10, FIRST_OF_GROUP),
    radio(1048, "Play Audio", 7, 18, 204, 10, false, DISABLED),
    radio(1049, "Link to HTML", 7, 28, 161, 10),
    label(1036, "Tooltip Text:", 7, 47, 40, 8, DISABLED),
    edit(1038, 55, 44, 166, 14, DISABLED),
    label(1037, "Target:", 7, 67, 40, 8),
    edit(1039, 55, 65, 166, 14),
    label(1051, "", 55, 82, 106, 8),
    label(1050, "Target Frame:", 7, 97, 45, 8),
    edit(1046, 55, 94, 166, 14),
    label(1052, "(Such as \"_self\", \"_parent\", a named frame, or if blank, will start a new page)", 55, 113, 149,
          20),
    radio(1053, "Copy Hotlink to Entire Column", 7, 140, 109, 10, FIRST_OF_GROUP),
    radio(1054, "Copy Hotlink to Entire Row", 7, 153, 101, 10),
    radio(1055, "Copy Hotlink to All Frames", 7, 166, 98, 10),
    default_button(1, "OK", 81, 187, 50, 14),
    button(2, "Cancel", 171, 187, 50, 14),
};
}   // namespace

const DialogTemplate DIALOG_HOTLINK_PROPERTIES{127,         "Hotlink Properties", 231,     210,
                                               DIALOG_FONT, DIALOG_FONT_POINTS,   CONTROLS};
