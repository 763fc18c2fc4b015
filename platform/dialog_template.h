#pragma once
// Dialog templates as data: the tool's dialogs are laid out in dialog units of their font, and
// the layer builds real dialogs from these records (dialog.h).
#include <span>

enum class ControlKind {
    Label,
    Edit,
    CheckBox,      // automatic: toggles itself when clicked
    RadioButton,   // automatic: checks itself and clears the others of its group
    PushButton,
    DefaultPushButton,   // pressed by Enter
};

struct ControlTemplate {
    int id;   // -1 for labels the tool never addresses
    ControlKind kind;
    const char* text;          // may be empty, never null
    int x, y, width, height;   // dialog units
    bool group_start;          // first control of a radio group
    bool disabled;             // disabled at creation
    bool border;               // edit fields: framed (every edit scrolls its text sideways as it grows)
};

struct DialogTemplate {
    int id;
    const char* caption;
    int width, height;   // dialog units
    const char* font_name;
    int font_points;
    std::span<const ControlTemplate> controls;
};

// The embedded template of that id, or null.
const DialogTemplate* find_dialog_template(int id);
