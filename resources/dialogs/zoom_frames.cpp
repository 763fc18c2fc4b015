// Template 129: Enter Zoom Frames. Laid out in the style of the other dialogs: labels above
// their fields, the progression choice between them, the buttons at the bottom right.
#include "resources/dialogs/controls.h"
#include "resources/dialogs/dialog_templates.h"

namespace {
constexpr ControlTemplate CONTROLS[] = {
    label(NO_ID, "Number of Intermediate Zoom Frames (1-99):", 7, 9, 150, 8),
    edit(1059, 160, 7, 40, 14),
    radio(1060, "Linear Progression", 7, 28, 100, 10, FIRST_OF_GROUP),
    radio(1061, "Geometric Progression", 7, 40, 100, 10),
    radio(1062, "Trigonometric Progression", 7, 52, 100, 10),
    label(NO_ID, "JPEG Compression Level for the Generated Images (5-95):", 7, 72, 150, 16),
    edit(1063, 160, 70, 40, 14),
    default_button(1, "OK", 96, 96, 50, 14),
    button(2, "Cancel", 150, 96, 50, 14),
};
}   // namespace

const DialogTemplate DIALOG_ZOOM_FRAMES{129, "Enter Zoom Frames", 207, 117, DIALOG_FONT, DIALOG_FONT_POINTS, CONTROLS};
