// "Add/Create Animation Frames": where new frames come from.
#include "panels/frame_commands.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "resources/dialogs/add_frames_ids.h"
#include "shell/dialog_plumbing.h"

namespace {

using namespace add_frames_ids;

// The choice is kept as an index into CHOICE_BUTTONS, so reordering the array changes what
// choose_frame_source returns.
constexpr int ADD_FRAMES_TEMPLATE = 128;
// The radio button of each choice: image files, AVI file (offered disabled), zoom sequences.
constexpr int CHOICE_BUTTONS[] = {IMPORT_IMAGE_FILES, IMPORT_AVI_FILE, CREATE_ZOOM_SEQUENCES};

void show_choice(AppState* app, WindowHandle dialog) { set_check(dialog, CHOICE_BUTTONS[app->frame_source_choice], 1); }

// Without an app every message is left unhandled.
intptr_t add_frames_procedure(WindowHandle dialog, unsigned message, uintptr_t wparam, intptr_t) {
    AppState* app = g_app;
    if (!app) return 0;
    app->dialogs.add_frames_dialog = dialog;
    switch (message) {
    case MSG_INIT_DIALOG:
    case MSG_PAINT: show_choice(app, dialog); return 1;
    case MSG_COMMAND:
        // A command from a control outside CHOICE_BUTTONS leaves the choice as it was, yet still
        // goes on to the end call below.
        for (uint8_t choice = 0; choice < 3; ++choice)
            if (int(param_low(wparam)) == CHOICE_BUTTONS[choice]) app->frame_source_choice = choice;
        // The result is the index plus 1, which keeps 0 free for "nothing chosen": zoom sequences,
        // index 2, gives 3.
        end_modal_dialog(app, &app->dialogs.add_frames_dialog, int(param_low(wparam)), app->frame_source_choice + 1);
        return 1;
    default: return 0;
    }
}

}   // namespace

// Each opening starts again at image files, index 0.
int choose_frame_source(AppState* app) {
    app->frame_source_choice = 0;
    Pane* main = pane_of(app, PANE_MAIN);
    const intptr_t result =
        dialog_run_modal(ADD_FRAMES_TEMPLATE, main ? main->window : nullptr, add_frames_procedure, 0);
    app->dialogs.add_frames_dialog = nullptr;
    return result > 0 ? int(result) : 0;
}
