// Template 124: Thumbnail Image Effects.
#include "platform/dialog.h"
#include "resources/dialogs/controls.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/dialogs/image_effects_ids.h"

namespace {
using namespace image_effects_ids;
constexpr ControlTemplate CONTROLS[] = {
    check(AUTOMATIC_SCROLLING, "Automatic Scrolling Enabled", 7, 7, 104, 10),
    radio(PING_PONG, "Ping-pong", 7, 29, 48, 10, FIRST_OF_GROUP, DISABLED),
    radio(LOOPING, "Looping", 7, 39, 41, 10, false, DISABLED),
    check(SNAP, "Snap Enabled", 116, 29, 61, 10, DISABLED),
    label(FRAMES_LABEL, "Number of Frames", 115, 46, 58, 8, DISABLED),
    edit(FRAMES, 180, 42, 48, 14, DISABLED),
    label(DELAY_LABEL, "Delay", 7, 89, 19, 8, DISABLED),
    edit(DELAY, 31, 87, 48, 14, DISABLED),
    // The ranges beside their fields: a typed value outside them, or a delay the record cannot say,
    // is shown as what will be stored.
    label(MS_LABEL, "ms (0 to 100000, kept as 16 x 2^n)", 83, 90, 145, 8, DISABLED),
    label(FRAMES_RANGE, "0 to 32767", 180, 58, 48, 8, DISABLED),
    default_button(ID_OK, "OK", 112, 98, 50, 14),
    button(ID_CANCEL, "Cancel", 178, 98, 50, 14),
};
}   // namespace

const DialogTemplate DIALOG_IMAGE_EFFECTS{124,         "Thumbnail Image Effects", 235,     121,
                                          DIALOG_FONT, DIALOG_FONT_POINTS,        CONTROLS};
