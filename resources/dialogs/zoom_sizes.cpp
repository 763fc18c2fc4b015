// Template 130: Set Zoom Image Sizes. The four size labels keep their number formats; the tool
// writes the sizes into them when the dialog opens.
#include "resources/dialogs/controls.h"
#include "resources/dialogs/dialog_templates.h"
#include "resources/dialogs/zoom_sizes_ids.h"

namespace {
constexpr ControlTemplate CONTROLS[] = {
    radio(zoom_sizes_ids::LARGEST, "Resize all to largest zoom rectangle (%d by %d)", 7, 7, 200, 10, FIRST_OF_GROUP),
    radio(zoom_sizes_ids::SMALLEST, "Resize all to smallest zoom rectangle (%d by %d)", 7, 20, 200, 10),
    radio(zoom_sizes_ids::APPLET, "Resize all to applet window size (%d by %d)", 7, 33, 200, 10),
    radio(zoom_sizes_ids::ORIGINAL, "Resize all to original image size (%d by %d)", 7, 46, 200, 10),
    radio(zoom_sizes_ids::ARBITRARY, "Resize all to arbitrary size:", 7, 59, 110, 10),
    radio(zoom_sizes_ids::NO_RESIZE, "Do not resize target images", 7, 72, 200, 10),
    edit(zoom_sizes_ids::WIDTH, 120, 57, 36, 14),
    label(NO_ID, "by", 160, 60, 10, 8),
    edit(zoom_sizes_ids::HEIGHT, 173, 57, 36, 14),
    default_button(1, "OK", 105, 92, 50, 14),
    button(2, "Cancel", 160, 92, 50, 14),
};
}   // namespace

const DialogTemplate DIALOG_ZOOM_SIZES{
    130, "Set size of new zoom sequence images:", 217, 113, DIALOG_FONT, DIALOG_FONT_POINTS, CONTROLS};
