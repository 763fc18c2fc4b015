// Template 128: Add/Create Animation Frames.
#include "platform/dialog.h"
#include "resources/dialogs/add_frames_ids.h"
#include "resources/dialogs/controls.h"
#include "resources/dialogs/dialog_templates.h"

namespace {
using namespace add_frames_ids;
// The ids do not follow the order on screen: the AVI button is second but has the highest id,
// 1058. Its false fills the group argument so that DISABLED can follow.
constexpr ControlTemplate CONTROLS[] = {
    radio(IMPORT_IMAGE_FILES, "Import Image File(s)", 7, 7, 86, 10, FIRST_OF_GROUP),
    radio(IMPORT_AVI_FILE, "Import AVI file", 7, 17, 59, 10, false, DISABLED),
    radio(CREATE_ZOOM_SEQUENCES, "Create Zoom Sequence(s)", 7, 27, 99, 10),
    default_button(ID_OK, "OK", 69, 41, 32, 14),
    button(ID_CANCEL, "Cancel", 115, 41, 32, 14),
};
}   // namespace

// The controls reach 147 across (115 + 32) and 55 down (41 + 14), so a larger layout needs a
// larger size here.
const DialogTemplate DIALOG_ADD_FRAMES{128,     "Add/Create Animation Frames", 154, 64, DIALOG_FONT, DIALOG_FONT_POINTS,
                                       CONTROLS};
