// Modeless and modal dialogs and access to their controls by id.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cctype>
#include <limits>

#include "platform/core/prompts.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/edit_limit.h"

namespace {

// Null when the dialog is gone, has no control of that id, or the control's widget no longer
// exists. When ids repeat, as -1 does among labels, the first in template order is found.
QWidget* item_widget(WindowHandle dialog, int id) {
    PlatformWindow* control = dialog_control(dialog, id);
    return control ? control->widget.data() : nullptr;
}

// A decimal number with optional blanks around it and a '-' when signed; anything else fails,
// as does a value outside 32 bits of that signedness.
bool parse_int(const std::string& text, bool is_signed, int64_t* value) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    // With `is_signed` false the '-' is left in place, so "-5" then fails for lack of digits.
    if (is_signed && i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    const size_t digits_start = i;
    int64_t v = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        v = v * 10 + (text[i] - '0');
        // Checked after each digit so that `v` cannot overflow: it is at most 4294967295 before
        // the next step, and ten times that plus 9 fits easily in 64 bits.
        if (v > int64_t(std::numeric_limits<uint32_t>::max())) return false;
        ++i;
    }
    // Rejects "", blanks alone, "-" and "- 5", as no blank may stand between sign and digits.
    if (i == digits_start) return false;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i != text.size()) return false;
    if (negative) v = -v;
    // The loop admitted magnitudes up to the unsigned maximum; signed values are narrowed here.
    // "-2147483648" passes, "2147483648" passes only as unsigned.
    if (is_signed && (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())) return false;
    *value = v;
    return true;
}

}   // namespace

WindowHandle dialog_create(int template_id, WindowHandle owner, DialogProc procedure, intptr_t init_value) {
    PlatformWindow* dialog = dialog_build(template_id, owner, procedure);
    if (!dialog) return nullptr;
    // Sent while the dialog is still hidden, so the procedure can fill the controls before they
    // are seen. The procedure may destroy the dialog here or while it is shown, hence the repeated
    // checks; the caller then gets null.
    send_message(dialog, MSG_INIT_DIALOG, 0, init_value);
    if (window_record_alive(dialog) && dialog->widget) dialog->widget->show();
    return window_record_alive(dialog) ? dialog : nullptr;
}

// Returns the value given to dialog_end, or -1 when the dialog could not be built. A procedure
// that ends with -1 looks the same to the caller.
intptr_t dialog_run_modal(int template_id, WindowHandle owner, DialogProc procedure, intptr_t init_value) {
    // A button that opened the dialog on its release may still hold the mouse; under that grab
    // the dialog would get no clicks.
    release_capture();
    PlatformWindow* dialog = dialog_build(template_id, owner, procedure);
    if (!dialog) return -1;
    // This shared copy keeps the state readable even if the dialog's record is destroyed while the
    // dialog runs.
    const std::shared_ptr<DialogState> state = dialog->dialog;
    // Must be set before MSG_INIT_DIALOG, as dialog_end and dialog_forget both act on it.
    state->modal = true;
    auto* widget = static_cast<QDialog*>(dialog->widget.data());
    widget->setModal(true);
    send_message(dialog, MSG_INIT_DIALOG, 0, init_value);
    // The procedure may already have ended the dialog during initialisation. Calling exec then
    // would open it again and wait for a second end.
    if (window_record_alive(dialog) && !state->ended) {
        if (prompts_scripted()) {
            // Tests: the queued script plays the user inside the running dialog; whatever it
            // leaves open is cancelled, so a test never hangs on a dialog.
            auto script = prompts_modal_dialog(template_id);
            // The timer fires once exec below is running its event loop. With the widget as
            // context, it is dropped if the widget goes first.
            QTimer::singleShot(0, widget, [dialog, script, state] {
                if (script && window_record_alive(dialog) && !state->ended) script(dialog);
                if (window_record_alive(dialog) && !state->ended)
                    send_message(dialog, MSG_COMMAND, make_param(ID_CANCEL, NOTIFY_CLICKED),
                                 reinterpret_cast<intptr_t>(dialog_control(dialog, ID_CANCEL)));
                // The procedure may ignore the Cancel command; ending the dialog directly makes
                // exec return in that case too.
                if (window_record_alive(dialog) && !state->ended) dialog_end(dialog, 0);
            });
        }
        widget->exec();
    }
    const intptr_t value = state->end_value;
    destroy_window(dialog);
    return value;
}

// The value travels through the state, not through done(), whose int could not hold every
// intptr_t. It is stored first because done() lets exec return. A modeless dialog is just hidden,
// and its record stays until it is destroyed.
void dialog_end(WindowHandle dialog, intptr_t value) {
    if (!window_record_alive(dialog) || !dialog->dialog) return;
    DialogState& state = *dialog->dialog;
    state.end_value = value;
    state.ended = true;
    if (!dialog->widget) return;
    if (state.modal)
        static_cast<QDialog*>(dialog->widget.data())->done(0);
    else
        dialog->widget->hide();
}

bool is_dialog(WindowHandle window) { return window_record_alive(window) && window->dialog; }

WindowHandle dialog_item(WindowHandle dialog, int id) { return dialog_control(dialog, id); }

bool dialog_set_item_text(WindowHandle dialog, int id, const std::string& text) {
    PlatformWindow* control = dialog_control(dialog, id);
    if (!control || !control->widget) return false;
    QString qtext = QString::fromStdString(text);
    QWidget* w = control->widget;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // The toolkit leaves set texts unchecked; the field's limit holds for them too.
        if (auto* limit = dynamic_cast<const Utf8LengthLimit*>(edit->validator())) {
            int end = int(qtext.size());
            qtext = fit_utf8(qtext, &end, limit->max_bytes());
        }
        edit->setText(qtext);
        // setText does not emit textEdited, so the notification is sent by hand. A procedure that
        // sets the same field while handling NOTIFY_EDIT_CHANGE is notified again for each set.
        dialog_send_command(control, NOTIFY_EDIT_CHANGE);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(qtext);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(qtext);
    }
    return true;
}

// An empty result can mean an empty text or a missing item.
std::string dialog_item_text(WindowHandle dialog, int id) {
    QWidget* w = item_widget(dialog, id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
    return {};
}

// The value is cut to 32 bits before printing: -1 gives "4294967295" when unsigned, and 4294967295
// gives "-1" when signed.
bool dialog_set_item_int(WindowHandle dialog, int id, int64_t value, bool is_signed) {
    const std::string text = is_signed ? std::to_string(int32_t(value)) : std::to_string(uint32_t(value));
    return dialog_set_item_text(dialog, id, text);
}

// A missing item and unreadable text both return 0, so only `ok` tells them from a real 0.
int64_t dialog_item_int(WindowHandle dialog, int id, bool is_signed, bool* ok) {
    int64_t value = 0;
    const bool parsed = dialog_control(dialog, id) && parse_int(dialog_item_text(dialog, id), is_signed, &value);
    if (ok) *ok = parsed;
    return parsed ? value : 0;
}

// setChecked emits no clicked signal, so the procedure gets no command and the other radios of the
// group keep their state. Plain push buttons are not checkable and give false.
bool dialog_check_button(WindowHandle dialog, int id, bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(item_widget(dialog, id));
    if (!button || !button->isCheckable()) return false;
    button->setChecked(checked);
    return true;
}

bool dialog_button_checked(WindowHandle dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(item_widget(dialog, id));
    return button && button->isCheckable() && button->isChecked();
}

// The limit counts UTF-8 bytes, so "é" uses two. Zero or less removes it.
bool dialog_limit_text(WindowHandle dialog, int id, int max_bytes) {
    auto* edit = qobject_cast<QLineEdit*>(item_widget(dialog, id));
    if (!edit) return false;
    const QValidator* old = edit->validator();
    // The new validator is installed before the old one is deleted, so the field never points at a
    // deleted one.
    edit->setValidator(max_bytes > 0 ? new Utf8LengthLimit(max_bytes, edit) : nullptr);
    delete old;
    return true;
}

bool dialog_enable_item(WindowHandle dialog, int id, bool enabled) {
    QWidget* w = item_widget(dialog, id);
    if (!w) return false;
    w->setEnabled(enabled);
    return true;
}

bool dialog_item_enabled(WindowHandle dialog, int id) {
    QWidget* w = item_widget(dialog, id);
    return w && w->isEnabled();
}

// repaint draws at once instead of queueing, so the change shows even before control returns to
// the message loop.
void dialog_redraw_item(WindowHandle dialog, int id) {
    if (QWidget* w = item_widget(dialog, id)) w->repaint();
}

int dialog_units_to_pixels_x(WindowHandle dialog, int units) {
    if (!is_dialog(dialog)) return 0;
    const int64_t p = int64_t(units) * dialog->dialog->base_x;
    return int((p >= 0 ? p + 2 : p - 2) / 4);
}

// Vertical units are eighths of `base_y`: with 15, 12 units are 22.5 and give 23.
int dialog_units_to_pixels_y(WindowHandle dialog, int units) {
    if (!is_dialog(dialog)) return 0;
    const int64_t p = int64_t(units) * dialog->dialog->base_y;
    return int((p >= 0 ? p + 4 : p - 4) / 8);
}
