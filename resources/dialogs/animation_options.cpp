// Template 123: Animation Options.
#include "platform/dialog.h"
#include "resources/dialogs/animation_options_ids.h"
#include "resources/dialogs/controls.h"
#include "resources/dialogs/dialog_templates.h"

namespace {
using namespace animation_options_ids;
// Captions that stay fixed use NO_ID, while labels with an id can be addressed by the panel, even
// those that start out empty or as "0". The range texts only tell the user the limits; nothing in
// this table enforces them. The four startup buttons stand in the order of their ids, 1002 to
// 1005, with the group flag on the first.
constexpr ControlTemplate CONTROLS[] = {
    label(NO_ID, "Total Images:", 7, 7, 44, 8),
    label(TOTAL_IMAGES, "0", 67, 7, 46, 8),
    label(NO_ID, "Columns:", 7, 23, 30, 8),
    label(COLUMNS, "0", 67, 23, 42, 8),
    label(NOT_PLAYED_NOTE, "", 7, 33, 166, 8),
    label(NO_ID, "Tracks:", 7, 47, 21, 8),
    edit(TRACKS, 66, 44, 40, 14),
    // Each number field with its range beside it; the tracks' range follows the frame count.
    label(TRACKS_RANGE, "", 110, 47, 65, 8),
    label(NO_ID, "Frame Interval:", 7, 67, 48, 8),
    edit(FRAME_INTERVAL, 66, 65, 40, 14),
    label(NO_ID, "ms (0 to 10000)", 113, 67, 62, 8),
    label(NO_ID, "Startup Behavior", 7, 94, 54, 8),
    radio(NO_ANIMATION, "No Animation", 7, 108, 86, 10, FIRST_OF_GROUP),
    radio(STEP_AND_STOP, "Step through and stop", 7, 118, 86, 10),
    radio(LOOP, "Loop", 7, 129, 86, 10),
    radio(PING_PONG, "Ping-pong", 7, 138, 86, 10),
    label(NO_ID, "Mouse Interaction", 111, 94, 58, 8),
    check(WRAP_COLUMNS, "Wrap Columns", 113, 110, 62, 10),
    check(WRAP_TRACKS, "Wrap Tracks", 113, 121, 53, 10),
    label(NO_ID, "Zoom Factor:", 7, 161, 43, 8),
    edit(ZOOM_FACTOR, 65, 158, 40, 14),
    label(ZOOM_FACTOR_RANGE, "1 to 100000", 110, 161, 65, 8),
    default_button(ID_OK, "OK", 7, 180, 32, 14),
    button(ID_CANCEL, "Cancel", 141, 180, 32, 14),
};
}   // namespace

// The controls reach 175 across (110 + 65) and 194 down (180 + 14), which the size of 180 by 203
// must enclose.
const DialogTemplate DIALOG_ANIMATION_OPTIONS{123,         "Animation Options", 180,     203,
                                              DIALOG_FONT, DIALOG_FONT_POINTS,  CONTROLS};
