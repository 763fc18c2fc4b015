// Template 128: Add/Create Animation Frames.
#include "resources/dialogs/controls.h"
#include "resources/dialogs/dialog_templates.h"

namespace {
constexpr ControlTemplate CONTROLS[] = {
    radio(1056, "Import Image File(s)", 7, 7, 86, 10, FIRST_OF_GROUP),
    radio(1058, "Import AVI file", 7, 17, 59, 10, false, DISABLED),
    radio(1057, "Create Zoom Sequence(s)", 7, 27, 99, 10),
    default_button(1, "OK", 69, 41, 32, 14),
    button(2, "Cancel", 115, 41, 32, 14),
};
}   // namespace

const DialogTemplate DIALOG_ADD_FRAMES{128,     "Add/Create Animation Frames", 154, 64, DIALOG_FONT, DIALOG_FONT_POINTS,
                                       CONTROLS};
