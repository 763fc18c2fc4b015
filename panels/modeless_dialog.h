#pragma once
// What the option dialogs' fields share beyond the shell's modeless dialog plumbing.
#include <optional>
#include <utility>

#include "panels/option_values.h"
#include "platform/dialog.h"
#include "shell/modeless_dialog.h"
#include "shell/project_change.h"

// The value typed into an edit field as a number; none for text that is not one.
inline std::optional<int64_t> typed_int(WindowHandle dialog, int control_id) {
    return parse_typed_int(dialog_item_text(dialog, control_id));
}

// OK's first half in an option dialog whose values carry `field_adjusted`: what the fields showed
// before OK counts as seen, then the change protocol takes in pending typing. The values to store,
// or null when that typing had to be held to a range: the field shows it and the dialog stays open
// for a second OK, so nothing is stored that the user did not see.
template <typename Values>
Values* values_seen_for_ok(AppState* app, WindowHandle dialog) {
    if (Values* before = dialog_values<Values>(dialog)) before->field_adjusted = false;
    begin_project_change(app);
    Values* values = dialog_values<Values>(dialog);
    return values && !std::exchange(values->field_adjusted, false) ? values : nullptr;
}
