// Template 126: Transition Options.
#include "resources/dialogs/controls.h"
#include "resources/dialogs/dialog_templates.h"

namespace {
constexpr ControlTemplate CONTROLS[] = {
    radio(1009, "Mouse click transition", 7, 7, 84, 10),
    radio(1010, "Automatic transition", 7, 18, 77, 10),
    default_button(1, "OK", 129, 7, 50, 14),
    button(2, "Cancel", 129, 27, 50, 14),
};
}   // namespace

const DialogTemplate DIALOG_TRANSITION_OPTIONS{126,         "Transition Options", 186,     50,
                                               DIALOG_FONT, DIALOG_FONT_POINTS,   CONTROLS};
