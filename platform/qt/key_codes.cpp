/*
 * Translates key codes in both directions through one table, searched from the top; letters and
 * digits need no rows, since their numbers agree on both sides.
 */
#include "platform/qt/key_codes.h"

#include <iterator>

#include "platform/window.h"

namespace {
struct KeyPair {
    Qt::Key qt;
    unsigned key;
};
// Row order matters: the reverse search stops at the first match, so KEY_RETURN comes back as
// Qt::Key_Return as long as that row stays ahead of Qt::Key_Enter.
constexpr KeyPair KEYS[] = {
    {Qt::Key_Backspace, KEY_BACKSPACE},
    {Qt::Key_Tab, KEY_TAB},
    {Qt::Key_Return, KEY_RETURN},
    {Qt::Key_Enter, KEY_RETURN},
    {Qt::Key_Escape, KEY_ESCAPE},
    {Qt::Key_Space, KEY_SPACE},
    {Qt::Key_Left, KEY_LEFT},
    {Qt::Key_Up, KEY_UP},
    {Qt::Key_Right, KEY_RIGHT},
    {Qt::Key_Down, KEY_DOWN},
    {Qt::Key_Delete, KEY_DELETE},
    {Qt::Key_PageUp, KEY_PAGE_UP},
    {Qt::Key_PageDown, KEY_PAGE_DOWN},
    {Qt::Key_Home, KEY_HOME},
    {Qt::Key_End, KEY_END},
    {Qt::Key_F1, KEY_F1},
    {Qt::Key_F12, KEY_F12},
};
}   // namespace

unsigned key_code_from_qt(int qt_key) {
    for (const KeyPair& k : KEYS)
        if (k.qt == qt_key) return k.key;
    // Letters and digits share their codes with upper-case ASCII.
    if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) || (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9))
        return unsigned(qt_key);
    return 0;
}

Qt::Key qt_key_from_code(unsigned key) {
    for (const KeyPair& k : KEYS)
        if (k.key == key) return k.qt;
    // 'A' is 65 on both sides, so a cast is enough.
    return Qt::Key(key);
}
