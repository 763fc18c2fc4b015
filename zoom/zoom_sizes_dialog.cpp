// "Set Zoom Image Sizes": the size of the images a generation makes.
#include <string>
#include <vector>

#include "model/byte_order.h"
#include "model/document.h"
#include "panels/option_values.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "resources/dialogs/zoom_sizes_ids.h"
#include "shell/dialog_plumbing.h"
#include "zoom/zoom_dialogs.h"
#include "zoom/zoom_editor.h"

namespace {

// The radio button of each choice, in choice order.
constexpr int CHOICE_BUTTONS[] = {zoom_sizes_ids::LARGEST,  zoom_sizes_ids::SMALLEST,  zoom_sizes_ids::APPLET,
                                  zoom_sizes_ids::ORIGINAL, zoom_sizes_ids::ARBITRARY, zoom_sizes_ids::NO_RESIZE};
constexpr int SIZED_LABELS = 4;   // the first four labels name their sizes
constexpr int NUMBER_FIELD_BYTES = 10;

// The dialog's working values, reached through the dialog's window data while it is open.
struct SizesValues {
    ZoomSizeChoice choice = ZOOM_SIZE_LARGEST;
    // Backs the span in inputs.rectangles, so it must not be changed or moved once that span is
    // set.
    std::vector<ZoomRectangle> rectangles;
    ZoomSizeInputs inputs;   // the arbitrary size is the one typed
};

// The pointer leads to a local of ask_zoom_image_size and is good only while its modal run lasts.
// Commands and repaints check it for null before use.
SizesValues* values_of(WindowHandle dialog) { return reinterpret_cast<SizesValues*>(window_data(dialog)); }

// The label's "%d by %d" with the size filled in.
std::string with_size(std::string label, const ZoomImageSize& size) {
    // Each pass replaces the first "%d" still left, so the width lands in the first and the height
    // in the second. A label with no placeholder comes back unchanged.
    for (uint32_t side : {size.width, size.height})
        if (const size_t at = label.find("%d"); at != std::string::npos) label.replace(at, 2, std::to_string(side));
    return label;
}

// Reads each label from the dialog and writes it back filled in. That uses up the placeholders, so
// a second call could not show new sizes; one call at the start is enough because these four sizes
// do not depend on what the user types.
void write_labels(WindowHandle dialog, const SizesValues& values) {
    for (int choice = 0; choice < SIZED_LABELS; ++choice) {
        const int id = CHOICE_BUTTONS[choice];
        const ZoomImageSize size = zoom_image_size(ZoomSizeChoice(choice), values.inputs);
        dialog_set_item_text(dialog, id, with_size(dialog_item_text(dialog, id), size));
    }
}

// Brings the fields, the radio buttons and the enabled state in line with the stored values, both
// at the start and on each paint message.
void show_values(AppState* app, WindowHandle dialog) {
    flush_notifications(app);
    const SizesValues* values = values_of(dialog);
    if (!values) return;
    set_dialog_int(app, dialog, zoom_sizes_ids::WIDTH, values->inputs.arbitrary_width, true);
    set_dialog_int(app, dialog, zoom_sizes_ids::HEIGHT, values->inputs.arbitrary_height, true);
    for (int choice = 0; choice <= ZOOM_SIZE_NONE; ++choice)
        set_check(dialog, CHOICE_BUTTONS[choice], choice == values->choice);
    const bool arbitrary = values->choice == ZOOM_SIZE_ARBITRARY;
    for (int id : {zoom_sizes_ids::WIDTH, zoom_sizes_ids::HEIGHT}) dialog_enable_item(dialog, id, arbitrary);
}

// Text that gives no number leaves the last stored side in force, and that is what an accepted
// dialog then uses. Typing 12000 stores 9999 and rewrites the field, while 250 is stored and the
// field left alone. A corrected value is itself in range, so checking it again writes nothing
// more.
void check_side(AppState* app, WindowHandle dialog, int id, uint32_t* stored) {
    const std::optional<int64_t> typed = parse_typed_int(dialog_item_text(dialog, id));
    if (!typed) return;
    *stored = zoom_clamp_arbitrary_side(*typed);
    if (*stored != *typed) set_dialog_int(app, dialog, id, *stored, true);
}

void choose(WindowHandle dialog, SizesValues* values, ZoomSizeChoice choice) {
    // The typed sides are kept when another choice is made, so coming back to the arbitrary size
    // finds them again.
    values->choice = choice;
    for (int id : {zoom_sizes_ids::WIDTH, zoom_sizes_ids::HEIGHT})
        dialog_enable_item(dialog, id, choice == ZOOM_SIZE_ARBITRARY);
}

intptr_t zoom_sizes_procedure(WindowHandle dialog, unsigned message, uintptr_t wparam, intptr_t lparam) {
    AppState* app = g_app;
    if (!app) return 0;
    switch (message) {
    case MSG_INIT_DIALOG:
        app->dialogs.zoom_sizes_dialog = dialog;
        // Must come before the labels and values are shown, since both are reached through the
        // window data set here.
        set_window_data(dialog, lparam);
        for (int field : {zoom_sizes_ids::WIDTH, zoom_sizes_ids::HEIGHT})
            dialog_limit_text(dialog, field, NUMBER_FIELD_BYTES);
        write_labels(dialog, *values_of(dialog));
        show_values(app, dialog);
        return 1;
    case MSG_PAINT: show_values(app, dialog); return 1;
    case MSG_COMMAND: dispatch_dialog_command(app, dialog, wparam, zoom_sizes_command); return 1;
    default: return 0;
    }
}

}   // namespace

// Runs the dialog on values held in this frame: the procedure gets their address, the commands
// change them in place, and the size is worked out from them after the modal run ends. No document
// or any result other than 1 gives nullopt.
std::optional<ZoomImageSize> ask_zoom_image_size(AppState* app, ZoomSizeChoice choice, uint32_t width,
                                                 uint32_t height) {
    Document* doc = app->document.get();
    if (!doc) return std::nullopt;
    SizesValues values;
    // A choice outside the enum falls back to the largest rectangle, so that one of the radio
    // buttons is still checked.
    values.choice = choice <= ZOOM_SIZE_NONE ? choice : ZOOM_SIZE_LARGEST;
    values.rectangles = zoom_state(app).rectangles;
    ZoomSizeInputs& inputs = values.inputs;
    inputs.rectangles = values.rectangles;
    // Without a source picture both sides stay 0, and the original-size choice then gives 1 by 1.
    if (const Raster* picture = zoom_source_picture(app)) {
        inputs.picture_width = picture->width;
        inputs.picture_height = picture->height;
    }
    const AppletSize applet = info_applet_size(doc);
    inputs.applet_width = applet.width;
    inputs.applet_height = applet.height;
    inputs.arbitrary_width = zoom_clamp_arbitrary_side(width);
    inputs.arbitrary_height = zoom_clamp_arbitrary_side(height);
    const Pane* editor = pane_of(app, PANE_ZOOM);
    const intptr_t result = dialog_run_modal(ZOOM_SIZES_TEMPLATE, editor ? editor->window : nullptr,
                                             zoom_sizes_procedure, reinterpret_cast<intptr_t>(&values));
    // Cleared however the dialog ended, so later commands cannot reach the values that go away
    // with this function.
    app->dialogs.zoom_sizes_dialog = nullptr;
    if (result != 1) return std::nullopt;
    return zoom_image_size(values.choice, inputs);
}

std::optional<ZoomImageSize> choose_zoom_image_size(AppState* app) {
    const std::vector<ZoomRectangle>& rectangles = zoom_state(app).rectangles;
    // This choice looks at the rectangles only, so the other inputs may stay 0. The result is
    // offered as the starting arbitrary size, held to 9999 a side.
    const ZoomImageSize largest = zoom_image_size(ZOOM_SIZE_LARGEST, {.rectangles = rectangles});
    const std::optional<ZoomImageSize> chosen =
        ask_zoom_image_size(app, ZOOM_SIZE_LARGEST, largest.width, largest.height);
    if (!chosen) return std::nullopt;
    // 0 by 0 records that no resizing was chosen; a real size has sides of at least 1. A cancelled
    // dialog returns earlier and leaves the previous target as it was.
    zoom_state(app).zoom_target_width = chosen->resize ? chosen->width : 0;
    zoom_state(app).zoom_target_height = chosen->resize ? chosen->height : 0;
    return chosen;
}

bool route_zoom_sizes(AppState* app, WindowHandle dialog, int control_id) {
    // The null test matters: with no dialog open the stored handle is null too, and a null
    // argument would otherwise match it.
    if (!dialog || dialog != app->dialogs.zoom_sizes_dialog) return false;
    zoom_sizes_command(app, control_id);
    return true;
}

void zoom_sizes_command(AppState* app, int control_id) {
    WindowHandle dialog = app->dialogs.zoom_sizes_dialog;
    SizesValues* values = dialog ? values_of(dialog) : nullptr;
    if (!values) return;
    switch (control_id) {
    case zoom_sizes_ids::WIDTH: check_side(app, dialog, zoom_sizes_ids::WIDTH, &values->inputs.arbitrary_width); break;
    case zoom_sizes_ids::HEIGHT:
        check_side(app, dialog, zoom_sizes_ids::HEIGHT, &values->inputs.arbitrary_height);
        break;
    default:
        // Ending the dialog gets the first look at the control. Only an id it does not take is
        // compared with the radio buttons, and one that matches none changes nothing.
        if (end_modal_dialog(app, &app->dialogs.zoom_sizes_dialog, control_id)) break;
        for (int choice = 0; choice <= ZOOM_SIZE_NONE; ++choice)
            if (control_id == CHOICE_BUTTONS[choice]) choose(dialog, values, ZoomSizeChoice(choice));
        break;
    }
}
