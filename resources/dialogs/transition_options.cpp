// Template 126: Transition Options.
#include "platform/dialog.h"
#include "resources/dialogs/controls.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/dialogs/transition_options_ids.h"

namespace {
using namespace transition_options_ids;
// The buttons form a column to the right of the choices, 6 units apart: OK ends at 7 + 14 = 21 and
// Cancel starts at 27.
constexpr ControlTemplate CONTROLS[] = {
    radio(MOUSE_CLICK, "Mouse click transition", 7, 7, 84, 10),
    radio(AUTOMATIC, "Automatic transition", 7, 18, 77, 10),
    default_button(ID_OK, "OK", 129, 7, 50, 14),
    button(ID_CANCEL, "Cancel", 129, 27, 50, 14),
};
}   // namespace

// 129 + 50 = 179, so 7 units remain right of the buttons.
const DialogTemplate DIALOG_TRANSITION_OPTIONS{126,         "Transition Options", 186,     50,
                                               DIALOG_FONT, DIALOG_FONT_POINTS,   CONTROLS};
