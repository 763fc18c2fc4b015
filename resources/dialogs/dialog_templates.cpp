/*
 * Finds a dialog's template by its numeric id, scanning a fixed list of pointers; an id outside
 * the list gives null.
 */
#include "resources/dialogs/dialog_templates.h"

const DialogTemplate* find_dialog_template(int id) {
    static const DialogTemplate* const ALL[] = {
        &DIALOG_ANIMATION_OPTIONS,  &DIALOG_IMAGE_EFFECTS, &DIALOG_FILE_OPTIONS, &DIALOG_TRANSITION_OPTIONS,
        &DIALOG_HOTLINK_PROPERTIES, &DIALOG_ADD_FRAMES,    &DIALOG_ZOOM_FRAMES,  &DIALOG_ZOOM_SIZES,
    };
    for (const DialogTemplate* t : ALL)
        if (t->id == id) return t;
    return nullptr;
}
