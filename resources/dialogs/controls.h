#pragma once
// Short constructors for the template tables, so that each row reads like its dialog's table.
#include "platform/dialog_template.h"

constexpr int NO_ID = -1;   // labels the tool never addresses

// Edit fields are all framed: the tables describe the first of a dialog's fields in full and the
// rest as "edit field", in the same style.
constexpr ControlTemplate label(int id, const char* text, int x, int y, int w, int h, bool disabled = false) {
    return {id, ControlKind::Label, text, x, y, w, h, false, disabled, false};
}
constexpr ControlTemplate edit(int id, int x, int y, int w, int h, bool disabled = false) {
    return {id, ControlKind::Edit, "", x, y, w, h, false, disabled, true};
}
constexpr ControlTemplate check(int id, const char* text, int x, int y, int w, int h, bool disabled = false) {
    return {id, ControlKind::CheckBox, text, x, y, w, h, false, disabled, false};
}
constexpr ControlTemplate radio(int id, const char* text, int x, int y, int w, int h, bool group_start = false,
                                bool disabled = false) {
    return {id, ControlKind::RadioButton, text, x, y, w, h, group_start, disabled, false};
}
constexpr ControlTemplate button(int id, const char* text, int x, int y, int w, int h) {
    return {id, ControlKind::PushButton, text, x, y, w, h, false, false, false};
}
constexpr ControlTemplate default_button(int id, const char* text, int x, int y, int w, int h) {
    return {id, ControlKind::DefaultPushButton, text, x, y, w, h, false, false, false};
}

constexpr bool FIRST_OF_GROUP = true;
constexpr bool DISABLED = true;
constexpr const char* DIALOG_FONT = "MS Sans Serif";
constexpr int DIALOG_FONT_POINTS = 8;
