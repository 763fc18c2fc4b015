// Building dialogs from templates: controls placed in dialog units of the dialog font.
#include "platform/qt/dialog_widget.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

namespace {

// The template font is a classic Windows face that Linux lacks; a present sans face takes its
// place, sized like it (8 points at 96 dots per inch), and the dialog units follow its metrics.
QFont dialog_font(const DialogTemplate& t) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, (t.font_points * 96 + 36) / 72));
    return font;
}

// The stand-in face runs wider for its average letter than the original did, so texts written
// to fit the original's boxes would wrap; the controls draw in its semi-condensed cut.
QFont control_font(const QFont& dialog_font) {
    QFont font(dialog_font);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

// The average character width as Windows measures it for dialog units: the width of the 52
// letters over 26, rounded half up.
int average_char_width(const QFontMetrics& metrics) {
    const int w = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return (w / 26 + 1) / 2;
}

int mul_div(int value, int numerator, int denominator) {
    const int64_t p = int64_t(value) * numerator;
    return int((p >= 0 ? p + denominator / 2 : p - denominator / 2) / denominator);
}

// The radios of one group, enabled, in template order.
std::vector<QRadioButton*> group_radios(const PlatformWindow* control) {
    std::vector<QRadioButton*> radios;
    const PlatformWindow* dialog = control->owner;
    if (!window_record_alive(dialog) || !dialog->dialog) return radios;
    for (PlatformWindow* other : dialog->dialog->controls)
        if (other->control_kind == ControlKind::RadioButton && other->group == control->group && other->widget &&
            other->widget->isEnabled())
            radios.push_back(static_cast<QRadioButton*>(other->widget.data()));
    return radios;
}

// Arrow keys choose within the radio's own group, as a desktop's radio group does: the next radio
// takes the focus and is chosen as a click would choose it. The toolkit's own arrow handling only
// moves the focus, as our groups are not its exclusive ones.
class GroupRadio : public QRadioButton {
public:
    GroupRadio(const QString& text, QWidget* parent, PlatformWindow* control)
        : QRadioButton(text, parent), control_(control) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const int step = (key == Qt::Key_Down || key == Qt::Key_Right) ? 1
                         : (key == Qt::Key_Up || key == Qt::Key_Left)  ? -1
                                                                       : 0;
        const std::vector<QRadioButton*> radios = step ? group_radios(control_) : std::vector<QRadioButton*>{};
        const auto self = std::find(radios.begin(), radios.end(), this);
        if (self == radios.end()) {
            QRadioButton::keyPressEvent(event);
            return;
        }
        const int count = int(radios.size());
        QRadioButton* next = radios[size_t((int(self - radios.begin()) + step + count) % count)];
        next->setFocus(Qt::TabFocusReason);
        next->click();
    }

private:
    PlatformWindow* control_;
};

QWidget* make_control(PlatformWindow* control, const ControlTemplate& c, QWidget* parent) {
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(text, parent);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(text, parent);
        edit->setFrame(c.border);
        // Typing by the user; the tool's own changes notify from dialog_set_item_text.
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [control] { dialog_send_command(control, NOTIFY_EDIT_CHANGE); });
        return edit;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text, parent);
        QObject::connect(box, &QCheckBox::clicked, box, [control] { dialog_send_command(control, NOTIFY_CLICKED); });
        return box;
    }
    case ControlKind::RadioButton: {
        auto* radio = new GroupRadio(text, parent, control);
        // Groups are ours: a radio set by the tool leaves the others alone, a click checks only
        // the clicked one in its group.
        radio->setAutoExclusive(false);
        QObject::connect(radio, &QRadioButton::clicked, radio, [control] {
            PlatformWindow* dialog = control->owner;
            if (!window_record_alive(dialog) || !dialog->dialog) return;
            for (PlatformWindow* other : dialog->dialog->controls)
                if (other->control_kind == ControlKind::RadioButton && other->group == control->group)
                    static_cast<QRadioButton*>(other->widget.data())->setChecked(other == control);
            dialog_send_command(control, NOTIFY_CLICKED);
        });
        return radio;
    }
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(text, parent);
        button->setAutoDefault(false);
        button->setDefault(c.kind == ControlKind::DefaultPushButton);
        QObject::connect(button, &QPushButton::clicked, button,
                         [control] { dialog_send_command(control, NOTIFY_CLICKED); });
        return button;
    }
    }
    return nullptr;
}

}   // namespace

DialogWidget::DialogWidget(PlatformWindow* window, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      window_(window) {}

void DialogWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The toolkit repaints the dialog under every child that repaints (each typed character,
    // each caret blink); the procedure's paint is for the dialog coming into view only, as the
    // exposure of its window tells.
    if (!watching_exposure_ && windowHandle()) {
        windowHandle()->installEventFilter(this);
        watching_exposure_ = true;
    }
}

bool DialogWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed() && !paint_posted_) {
        // After the toolkit has drawn the dialog, as the procedure expects.
        paint_posted_ = true;
        QTimer::singleShot(0, this, [this] {
            paint_posted_ = false;
            if (window_record_alive(window_)) send_message(window_, MSG_PAINT, 0, 0);
        });
    }
    return QDialog::eventFilter(watched, event);
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    if (!window_record_alive(window_)) return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses the focused push button, else the default one.
        int id = dialog_default_id(window_);
        for (PlatformWindow* c : window_->dialog->controls)
            if (c->widget && c->widget->hasFocus() &&
                (c->control_kind == ControlKind::PushButton || c->control_kind == ControlKind::DefaultPushButton))
                id = c->control_id;
        PlatformWindow* control = dialog_control(window_, id);
        if (control && control->widget && !control->widget->isEnabled()) return;
        send_message(window_, MSG_COMMAND, make_param(unsigned(id), NOTIFY_CLICKED),
                     reinterpret_cast<intptr_t>(control));
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogWidget::reject() {
    if (!window_record_alive(window_)) return;
    send_message(window_, MSG_COMMAND, make_param(ID_CANCEL, NOTIFY_CLICKED),
                 reinterpret_cast<intptr_t>(dialog_control(window_, ID_CANCEL)));
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // Closing is Cancel unless the procedure handles the close itself.
    event->ignore();
    if (!window_record_alive(window_)) return;
    if (send_message(window_, MSG_CLOSE, 0, 0) == 0) reject();
}

PlatformWindow* dialog_build(int template_id, PlatformWindow* owner, DialogProc procedure) {
    const DialogTemplate* t = find_dialog_template(template_id);
    if (!t || !procedure) return nullptr;
    PlatformWindow* window = window_record_new(WindowKind::Dialog);
    window->procedure = procedure;
    window->owner = window_record_alive(owner) ? owner : nullptr;
    window->dialog = std::make_shared<DialogState>();
    DialogState& state = *window->dialog;
    state.source = t;
    auto* widget = new DialogWidget(window, owner_widget(window->owner));
    window->widget = widget;
    widget->setWindowTitle(QString::fromUtf8(t->caption));
    const QFont font = dialog_font(*t);
    widget->setFont(control_font(font));
    const QFontMetrics metrics(font);
    state.base_x = average_char_width(metrics);
    state.base_y = metrics.height();
    widget->setFixedSize(mul_div(t->width, state.base_x, 4), mul_div(t->height, state.base_y, 8));

    int group = -1, groups = 0;
    bool previous_radio = false;
    for (const ControlTemplate& c : t->controls) {
        PlatformWindow* control = window_record_new(WindowKind::Control);
        control->owner = window;
        control->control_id = c.id;
        control->control_kind = c.kind;
        if (c.kind == ControlKind::RadioButton) {
            if (c.group_start || !previous_radio) group = groups++;
            control->group = group;
        }
        previous_radio = c.kind == ControlKind::RadioButton;
        QWidget* w = make_control(control, c, widget);
        control->widget = w;
        w->setGeometry(mul_div(c.x, state.base_x, 4), mul_div(c.y, state.base_y, 8), mul_div(c.width, state.base_x, 4),
                       mul_div(c.height, state.base_y, 8));
        w->setEnabled(!c.disabled);
        state.controls.push_back(control);
    }
    return window;
}

void dialog_send_command(PlatformWindow* control, unsigned notification) {
    if (!window_record_alive(control)) return;
    send_message(control->owner, MSG_COMMAND, make_param(unsigned(control->control_id), notification),
                 reinterpret_cast<intptr_t>(control));
}

int dialog_default_id(PlatformWindow* dialog) {
    for (PlatformWindow* c : dialog->dialog->controls)
        if (c->control_kind == ControlKind::DefaultPushButton) return c->control_id;
    return ID_OK;
}

void dialog_forget(PlatformWindow* dialog) {
    if (auto* widget = dynamic_cast<DialogWidget*>(dialog->widget.data())) widget->forget_window();
    if (dialog->dialog && dialog->dialog->modal && !dialog->dialog->ended) {
        dialog->dialog->ended = true;
        if (dialog->widget) static_cast<QDialog*>(dialog->widget.data())->done(0);
    }
}

PlatformWindow* dialog_control(PlatformWindow* dialog, int id) {
    if (!window_record_alive(dialog) || !dialog->dialog) return nullptr;
    for (PlatformWindow* c : dialog->dialog->controls)
        if (c->control_id == id) return c;
    return nullptr;
}
