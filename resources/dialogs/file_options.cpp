// Template 125: File Options.
#include "platform/dialog.h"
#include "resources/dialogs/controls.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/dialogs/file_options_ids.h"

namespace {
using namespace file_options_ids;
// Each caption sits 3 units below the top of its field, which centres 8 units of text beside a 14
// unit field: (14 - 8) / 2 = 3, as with 7 and 10 in the title row. Move both together.
constexpr ControlTemplate CONTROLS[] = {
    label(NO_ID, "File Title:", 7, 10, 29, 8),
    edit(TITLE, 49, 7, 151, 14),
    label(NO_ID, "Author:", 7, 29, 24, 8),
    edit(AUTHOR, 49, 26, 151, 14),
    label(NO_ID, "Copyright:", 7, 48, 32, 8),
    edit(COPYRIGHT, 49, 45, 151, 14),
    label(NO_ID, "Description:", 7, 67, 38, 8),
    edit(DESCRIPTION, 49, 64, 151, 14),
    label(NO_ID, "Applet width:", 7, 89, 42, 8),
    edit(APPLET_WIDTH, 51, 86, 40, 14),
    label(NO_ID, "Applet Height:", 102, 89, 46, 8),
    edit(APPLET_HEIGHT, 151, 86, 40, 14),
    // The sides' range, so that a side held to it is no surprise.
    label(NO_ID, "Sides: 0 to 10000 pixels", 62, 112, 86, 8),
    default_button(ID_OK, "OK", 7, 109, 50, 14),
    button(ID_CANCEL, "Cancel", 151, 109, 50, 14),
};
}   // namespace

// The size leaves 7 units beyond Cancel, both right (151 + 50 = 201 of 208) and below (109 + 14 =
// 123 of 130).
const DialogTemplate DIALOG_FILE_OPTIONS{125, "File Options", 208, 130, DIALOG_FONT, DIALOG_FONT_POINTS, CONTROLS};
