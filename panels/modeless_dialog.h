#pragma once
// What the option dialogs' fields share beyond the shell's modeless dialog plumbing.
#include <optional>

#include "panels/option_values.h"
#include "platform/dialog.h"
#include "shell/modeless_dialog.h"

// The value typed into an edit field as a number; none for text that is not one.
inline std::optional<int64_t> typed_int(WindowHandle dialog, int control_id) {
    return parse_typed_int(dialog_item_text(dialog, control_id));
}
