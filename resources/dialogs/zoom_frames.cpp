// Template 129: Enter Zoom Frames. Laid out in the style of the other dialogs: labels beside
// their fields with each field's range noted after it, the progression choice between them, the
// buttons at the bottom right.
#include "resources/dialogs/controls.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/dialogs/zoom_frames_ids.h"

namespace {
constexpr ControlTemplate CONTROLS[] = {
    label(NO_ID, "Number of Intermediate Zoom Frames (1-99):", 7, 9, 150, 8),
    edit(zoom_frames_ids::FIELD, 160, 7, 40, 14),
    label(zoom_frames_ids::FIELD_NOTE, "1\u201399", 204, 10, 80, 8),
    radio(zoom_frames_ids::LINEAR, "Linear Progression", 7, 28, 100, 10, FIRST_OF_GROUP),
    radio(zoom_frames_ids::GEOMETRIC, "Geometric Progression", 7, 40, 100, 10),
    radio(zoom_frames_ids::TRIGONOMETRIC, "Trigonometric Progression", 7, 52, 100, 10),
    label(NO_ID, "JPEG Compression Level for the Generated Images (5-95):", 7, 72, 150, 16),
    edit(zoom_frames_ids::LEVEL_FIELD, 160, 70, 40, 14),
    label(zoom_frames_ids::LEVEL_NOTE, "5\u201395", 204, 73, 80, 8),
    default_button(1, "OK", 180, 96, 50, 14),
    button(2, "Cancel", 234, 96, 50, 14),
};
}   // namespace

const DialogTemplate DIALOG_ZOOM_FRAMES{129, "Enter Zoom Frames", 291, 117, DIALOG_FONT, DIALOG_FONT_POINTS, CONTROLS};
