// Template 124: Thumbnail Image Effects.
#include "resources/dialogs/controls.h"
#include "resources/dialogs/dialog_templates.h"

namespace {
constexpr ControlTemplate CONTROLS[] = {
    check(1022, "Automatic Scrolling Enabled", 7, 7, 104, 10),
    radio(1002, "Ping-pong", 7, 29, 48, 10, FIRST_OF_GROUP, DISABLED),
    radio(1003, "Looping", 7, 39, 41, 10, false, DISABLED),
    check(1032, "Snap Enabled", 116, 29, 61, 10, DISABLED),
    label(1037, "Number of Frames", 115, 46, 58, 8, DISABLED),
    edit(1034, 180, 42, 48, 14, DISABLED),
    label(1036, "Delay", 7, 89, 19, 8, DISABLED),
    edit(1033, 31, 87, 48, 14, DISABLED),
    label(1035, "ms", 83, 90, 10, 8, DISABLED),
    default_button(1, "OK", 112, 98, 50, 14),
    button(2, "Cancel", 178, 98, 50, 14),
};
}   // namespace

const DialogTemplate DIALOG_IMAGE_EFFECTS{124,         "Thumbnail Image Effects", 235,     121,
                                          DIALOG_FONT, DIALOG_FONT_POINTS,        CONTROLS};
