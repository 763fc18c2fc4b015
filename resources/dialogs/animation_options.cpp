// Template 123: Animation Options.
#include "resources/dialogs/controls.h"
#include "resources/dialogs/dialog_templates.h"

namespace {
constexpr ControlTemplate CONTROLS[] = {
    label(NO_ID, "Total Images:", 7, 7, 44, 8),
    label(1008, "0", 67, 7, 46, 8),
    label(NO_ID, "Columns:", 7, 23, 30, 8),
    label(1007, "0", 67, 23, 42, 8),
    label(1041, "", 7, 33, 166, 8),
    label(NO_ID, "Tracks:", 7, 47, 21, 8),
    edit(1000, 66, 44, 40, 14),
    label(NO_ID, "Frame Interval:", 7, 67, 48, 8),
    edit(1006, 66, 65, 40, 14),
    label(NO_ID, "milliseconds", 113, 67, 38, 8),
    label(NO_ID, "Startup Behavior", 7, 94, 54, 8),
    radio(1002, "No Animation", 7, 108, 86, 10, FIRST_OF_GROUP),
    radio(1003, "Step through and stop", 7, 118, 86, 10),
    radio(1004, "Loop", 7, 129, 86, 10),
    radio(1005, "Ping-pong", 7, 138, 86, 10),
    label(NO_ID, "Mouse Interaction", 111, 94, 58, 8),
    check(1020, "Wrap Columns", 113, 110, 62, 10),
    check(1021, "Wrap Tracks", 113, 121, 53, 10),
    label(NO_ID, "Zoom Factor:", 7, 161, 43, 8),
    edit(1017, 65, 158, 40, 14),
    default_button(1, "OK", 7, 180, 32, 14),
    button(2, "Cancel", 141, 180, 32, 14),
};
}   // namespace

const DialogTemplate DIALOG_ANIMATION_OPTIONS{123,         "Animation Options", 180,     203,
                                              DIALOG_FONT, DIALOG_FONT_POINTS,  CONTROLS};
