// The test driver: user input through the toolkit's own events, prompts answered from queues,
// the manual clock, and the pixels of the backing surfaces.
#include "platform/test_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/core/clock_control.h"
#include "platform/core/prompts.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/timers.h"
#include "platform/qt/tool_widget.h"
#include "platform/scroll_bar.h"

namespace {

// Buttons the simulated mouse holds down, carried from one call to the next so that moves and
// wheel turns report them.
Qt::MouseButtons g_held;

Qt::MouseButton qt_button(TestButton button) {
    switch (button) {
    case TestButton::Right: return Qt::RightButton;
    case TestButton::Middle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

// Mouse input goes where the toolkit would send it: to the capturing window if there is one,
// at the same screen point.
void send_mouse(WindowHandle window, int x, int y, QEvent::Type type, Qt::MouseButton button) {
    if (!window_record_alive(window) || !window->widget) return;
    PlatformWindow* target = capture_window() ? capture_window() : window;
    if (!target->widget) return;
    // Going through screen coordinates keeps the point in place when another window has the
    // capture. With origins at (100, 50) and (300, 50), the point (10, 20) is (110, 70) on screen
    // and (-190, 20) in the capturing window.
    const QPointF global = window->widget->mapToGlobal(QPointF(x, y));
    const QPointF local = target->widget->mapFromGlobal(global);
    // Updated before the event is built, as the toolkit's button state includes the button in its
    // own press and leaves it out of its own release.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) g_held |= button;
    if (type == QEvent::MouseButtonRelease) g_held &= ~Qt::MouseButtons(button);
    QMouseEvent event(type, local, global, button, g_held, Qt::NoModifier);
    QApplication::sendEvent(target->widget, &event);
}

Qt::KeyboardModifiers qt_modifiers(unsigned flags) {
    Qt::KeyboardModifiers modifiers;
    if (flags & MOUSE_SHIFT) modifiers |= Qt::ShiftModifier;
    if (flags & MOUSE_CONTROL) modifiers |= Qt::ControlModifier;
    return modifiers;
}

// Sent straight to the widget whether or not it has the focus. Callers that only want text
// inserted pass key 0, so the text alone decides what happens.
void send_key(QWidget* widget, unsigned key, const QString& text, unsigned modifiers = 0) {
    const Qt::Key qt = qt_key_from_code(key);
    QKeyEvent press(QEvent::KeyPress, qt, qt_modifiers(modifiers), text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, qt, qt_modifiers(modifiers), text);
    QApplication::sendEvent(widget, &release);
}

// The character a key types: space, digits and letters (as upper case); the other KEY_* codes
// share their numbers with punctuation but type nothing.
QString typed_text(unsigned key, unsigned modifiers) {
    // Shift makes no difference: KEY 'A' types "A" with or without it. With Control held nothing
    // is typed, so the key arrives as a bare shortcut.
    const bool types = key == KEY_SPACE || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
    if (!types || (modifiers & MOUSE_CONTROL)) return {};
    return QString(QChar(key));
}

std::string class_name(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label: return "label";
    case ControlKind::Edit: return "edit";
    case ControlKind::CheckBox: return "check";
    case ControlKind::RadioButton: return "radio";
    case ControlKind::PushButton: return "button";
    case ControlKind::DefaultPushButton: return "default";
    }
    return {};
}

}   // namespace

// Puts the driver into a known state before each test. The application is created once and reused,
// so windows, capture, held buttons and the clock from an earlier test have to be cleared here.
void test_start() {
    if (!qApp) {
        // GUI tests run without a display unless the caller chose a platform.
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The platform variable must be set by this point, since the toolkit reads it when the
        // application object is created.
        platform_init(0, nullptr);
    }
    destroy_top_windows();
    release_capture();
    g_held = {};
    // From here on popup menus and progress windows take scripted answers instead of opening
    // toolkit windows that would wait for a user.
    prompts_set_scripted(true);
    set_simulated_display_depth(32);
    test_use_manual_clock(0);
    // Lets the deletions and messages left by the destroyed windows run now, not in the middle of
    // the test.
    test_pump();
}

// The rearm has to follow the switch, so that timers are set up against the clock now in force;
// test_use_real_clock keeps the same order.
void test_use_manual_clock(uint32_t now_ms) {
    clock_set_manual(true, now_ms);
    timers_rearm();
}

void test_use_real_clock() {
    clock_set_manual(false, 0);
    timers_rearm();
}

// Moves to an absolute time, so 250 on a clock at 500 advances to 750, then pumps so that whatever
// the timers posted is handled before returning.
void test_advance_clock(uint32_t ms) {
    timers_advance_to(clock_milliseconds() + ms);
    test_pump();
}

void test_mouse_move(WindowHandle window, int x, int y) { send_mouse(window, x, y, QEvent::MouseMove, Qt::NoButton); }

void test_mouse_down(WindowHandle window, int x, int y, TestButton button) {
    send_mouse(window, x, y, QEvent::MouseButtonPress, qt_button(button));
}

void test_mouse_up(WindowHandle window, int x, int y, TestButton button) {
    send_mouse(window, x, y, QEvent::MouseButtonRelease, qt_button(button));
}

void test_click(WindowHandle window, int x, int y, TestButton button) {
    test_mouse_down(window, x, y, button);
    test_mouse_up(window, x, y, button);
}

// Follows the toolkit's own sequence, in which the double-click event takes the place of the
// second press: press, release, double-click, release.
void test_double_click(WindowHandle window, int x, int y, TestButton button) {
    test_click(window, x, y, button);
    send_mouse(window, x, y, QEvent::MouseButtonDblClick, qt_button(button));
    test_mouse_up(window, x, y, button);
}

void test_key(WindowHandle window, unsigned key, unsigned modifiers) {
    if (!window_record_alive(window) || !window->widget) return;
    send_key(window->widget, key, typed_text(key, modifiers), modifiers);
}

// Unlike the mouse functions, this goes to the given window even when another has the capture. The
// toolkit counts wheel angle in eighths of a degree, so one notch of a common mouse is 120.
void test_wheel(WindowHandle window, int x, int y, int delta, bool horizontal) {
    if (!window_record_alive(window) || !window->widget) return;
    const QPointF local(x, y);
    const QPoint angle = horizontal ? QPoint(delta, 0) : QPoint(0, delta);
    QWheelEvent event(local, window->widget->mapToGlobal(local), QPoint(), angle, g_held, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->widget, &event);
}

bool test_drop_files(WindowHandle window, int x, int y, const std::vector<std::string>& entries) {
    if (!window_record_alive(window) || !window->widget) return false;
    QWidget* widget = window->widget;
    // The toolkit offers a drag only to a widget that accepts drops.
    if (!widget->acceptDrops()) return false;
    QList<QUrl> urls;
    for (const std::string& entry : entries) {
        const QString text = QString::fromStdString(entry);
        // An entry containing "://" is taken as a URL; anything else, such as /tmp/a.png, is
        // treated as a local path.
        urls << (entry.find("://") != std::string::npos ? QUrl(text) : QUrl::fromLocalFile(text));
    }
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(x, y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starts out refused, so that an accepted event can only mean the widget's handler accepted
    // it. The drop below is prepared the same way.
    enter.ignore();
    QApplication::sendEvent(widget, &enter);
    // A real drag that is refused on entry never gets as far as a drop, so none is sent.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(x, y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

// Asks the toolkit instead of capture_window, so it reports the actual grab.
bool test_mouse_grabbed() { return QWidget::mouseGrabber() != nullptr; }

void test_resize_by_user(WindowHandle window, int width, int height) {
    if (!window_record_alive(window) || window->kind != WindowKind::Tool) return;
    auto* tool = dynamic_cast<ToolWidget*>(window->widget.data());
    if (!tool) return;
    // Taken before the resize so that the top left corner stays put and only the size changes.
    const Rect outer = window_rect(window);
    // The toolkit may report the resize as the user's own; it then joins this sizing loop, whose
    // end is sent now rather than when the burst's pause timer happens to fire.
    tool->user_size_move();
    move_window(window, outer.left, outer.top, width, height);
    // Pumped before the loop is ended, so that the resize is handled inside it; the second pump
    // handles what the ending itself sets off.
    test_pump();
    tool->end_user_size_move();
    test_pump();
}

// Codes not listed in the switch, SCROLL_END among them, do nothing.
void test_scroll(WindowHandle bar, unsigned code, int position) {
    if (!is_scroll_bar(bar)) return;
    auto* scroll = static_cast<QScrollBar*>(bar->widget.data());
    // Line, page and end actions come from the toolkit's own action path; a thumb drag moves the
    // slider the way a held mouse does, then lets go when asked.
    switch (code) {
    case SCROLL_LINE_UP: scroll->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case SCROLL_LINE_DOWN: scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case SCROLL_PAGE_UP: scroll->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case SCROLL_PAGE_DOWN: scroll->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case SCROLL_TOP: scroll->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case SCROLL_BOTTOM: scroll->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case SCROLL_THUMB_TRACK:
    case SCROLL_THUMB_POSITION:
        scroll->setSliderDown(true);
        scroll->setSliderPosition(position);
        // Letting go emits sliderReleased. A SCROLL_THUMB_POSITION call that moves the thumb thus
        // gives the parent SCROLL_THUMB_TRACK, then SCROLL_THUMB_POSITION, then SCROLL_END from
        // the mouse release below.
        if (code == SCROLL_THUMB_POSITION) scroll->setSliderDown(false);
        break;
    default: return;
    }
    // A tracking call leaves the slider held, so several in a row make up one drag; a release here
    // would report its end too early.
    if (code != SCROLL_THUMB_TRACK) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), scroll->mapToGlobal(QPointF(1, 1)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(scroll, &release);
    }
}

// Replaces the field's content as a user would, key by key, so validators and change handlers run
// for each character. Returns false if the control is missing, disabled or not a line edit, or if
// it goes away with characters still to type.
bool test_type_into(WindowHandle dialog, int id, const std::string& text) {
    PlatformWindow* control = dialog_control(dialog, id);
    auto* edit = control ? qobject_cast<QLineEdit*>(control->widget.data()) : nullptr;
    if (!edit || !edit->isEnabled()) return false;
    edit->setFocus();
    // The first key replaces the selection. Empty text has no first key, so Delete clears the
    // field instead.
    edit->selectAll();
    if (text.empty()) {
        send_key(edit, KEY_DELETE, {});
        return true;
    }
    // One key per character of the UTF-8 text (a surrogate pair is one character).
    const QString typed = QString::fromUtf8(text);
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // Any key can run a handler that closes the dialog, so the control is checked again before
        // the next one.
        if (!window_record_alive(control)) return false;
        // An "a", a surrogate pair and a "b" are four units but three keys. A high surrogate at
        // the very end counts as one unit, which keeps the read inside the string.
        const qsizetype units = typed.at(i).isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        send_key(edit, 0, typed.mid(i, units));
        i += units - 1;
    }
    return true;
}

bool test_paste_into(WindowHandle dialog, int id, const std::string& text) {
    PlatformWindow* control = dialog_control(dialog, id);
    auto* edit = control ? qobject_cast<QLineEdit*>(control->widget.data()) : nullptr;
    if (!edit || !edit->isEnabled()) return false;
    edit->setFocus();
    // Moves to the end without selecting, so the text is appended. In a field holding "abc" under
    // a Utf8LengthLimit of 5, pasting "wxyz" makes 7 bytes; the two just before the cursor are
    // removed and "abcwx" remains.
    edit->end(false);
    // A key carrying the whole text inserts it as one change, the way a paste arrives.
    send_key(edit, 0, QString::fromUtf8(text));
    return true;
}

bool test_click_item(WindowHandle dialog, int id) {
    PlatformWindow* control = dialog_control(dialog, id);
    auto* button = control ? qobject_cast<QAbstractButton*>(control->widget.data()) : nullptr;
    if (!button || !button->isEnabled()) return false;
    // The toolkit's own click path, which also toggles check boxes and radio buttons and runs
    // connected handlers before it returns.
    button->click();
    return true;
}

// Sends the click to the top-level window, so the toolkit itself finds the widget under the point,
// unlike test_click_item. True means the events were sent, not that the control reacted.
bool test_pointer_click_item(WindowHandle dialog, int id) {
    PlatformWindow* control = dialog_control(dialog, id);
    // The window handle stays null until the toolkit has created the native window.
    if (!control || !control->widget || !dialog->widget || !dialog->widget->windowHandle()) return false;
    QWidget* top = dialog->widget;
    QWidget* target = control->widget;
    // The control's centre in the dialog's coordinates: an 80 by 20 button at (30, 50) is hit at
    // (70, 60).
    const QPointF local = target->mapTo(top, QPointF(target->width() / 2.0, target->height() / 2.0));
    const QPointF global = top->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(top->windowHandle(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(top->windowHandle(), &release);
    return true;
}

bool test_control_key(WindowHandle dialog, int id, unsigned key) {
    PlatformWindow* control = is_dialog(dialog) ? dialog_control(dialog, id) : nullptr;
    if (!control || !control->widget) return false;
    // With this reason the control behaves as if reached by Tab; a line edit, for instance,
    // selects all its text.
    control->widget->setFocus(Qt::TabFocusReason);
    send_key(control->widget, key, {});
    return true;
}

void test_dialog_key(WindowHandle dialog, unsigned key) {
    if (!is_dialog(dialog) || !dialog->widget) return;
    // Goes to the dialog widget and not to the focused control, so it tests what the dialog itself
    // does with the key.
    send_key(dialog->widget, key, {});
}

std::vector<TestControl> test_dialog_controls(WindowHandle dialog) {
    std::vector<TestControl> out;
    if (!is_dialog(dialog)) return out;
    for (PlatformWindow* c : dialog->dialog->controls) {
        QWidget* w = c->widget;
        auto* button = qobject_cast<QAbstractButton*>(w);
        // Visibility is judged relative to the dialog, so a control counts as visible even while
        // the dialog is not shown, unless it or a parent inside the dialog was hidden.
        out.push_back(TestControl{c->control_id, class_name(c->control_kind), dialog_item_text(dialog, c->control_id),
                                  w->x(), w->y(), w->width(), w->height(), w->isEnabled(),
                                  button && button->isCheckable() && button->isChecked(),
                                  w->isVisibleTo(dialog->widget)});
        // Labels share the id -1; their own text, not the first one's.
        if (auto* label = qobject_cast<QLabel*>(w)) out.back().text = label->text().toStdString();
    }
    return out;
}

Rect test_dialog_client(WindowHandle dialog) {
    if (!is_dialog(dialog) || !dialog->widget) return {};
    return Rect{0, 0, dialog->widget->width(), dialog->widget->height()};
}

// Returns once nothing is left to do, or after 100 rounds, so a window that keeps posting or
// repainting cannot hang the test.
void test_pump() {
    // Posted messages, paints and deferred deletions can each produce more of the others; a few
    // rounds settle everything the tool does.
    for (int round = 0; round < 100; ++round) {
        QApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::AllEvents);
        window_paint_pending();
        // Objects given to deleteLater are not deleted by processEvents called outside a running
        // event loop, so this event type has to be asked for by name.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (posted_messages_pending() == 0 && !window_paint_is_due()) {
            // One more pass before trusting the idle state, as toolkit events can post new
            // messages or make a paint due; if they do, another round follows.
            QApplication::processEvents(QEventLoop::AllEvents);
            if (posted_messages_pending() == 0 && !window_paint_is_due()) return;
        }
    }
}

// Reads what has been drawn so far, so paints still pending need a test_pump first. Points outside
// the surface give COLOUR_INVALID.
ColourRef test_pixel(WindowHandle window, int x, int y) {
    if (!window_record_alive(window) || window->kind != WindowKind::Tool) return COLOUR_INVALID;
    const Surface& s = window->surface;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return COLOUR_INVALID;
    // Rows are stored without gaps: in a surface 100 wide, (5, 2) is element 205.
    return colour_from_pixel(s.pixels[size_t(y) * size_t(s.width) + size_t(x)]);
}

// Four bytes per pixel, lowest first and the last one zero: 0x00112233 becomes 33 22 11 00. For
// anything but a live tool window the result is empty and the size 0 by 0; either size pointer may
// be null.
std::vector<uint8_t> test_pixels(WindowHandle window, int* width, int* height) {
    std::vector<uint8_t> bytes;
    int w = 0, h = 0;
    if (window_record_alive(window) && window->kind == WindowKind::Tool) {
        const Surface& s = window->surface;
        w = s.width;
        h = s.height;
        bytes.reserve(s.pixels.size() * 4);
        for (const uint32_t p : s.pixels) {
            bytes.push_back(uint8_t(p));
            bytes.push_back(uint8_t(p >> 8));
            bytes.push_back(uint8_t(p >> 16));
            bytes.push_back(0);
        }
    }
    if (width) *width = w;
    if (height) *height = h;
    return bytes;
}

bool test_save_png(WindowHandle window, const std::string& path) {
    if (is_dialog(window) && window->widget)   // dialogs are the toolkit's own drawing
        return window->widget->grab().save(QString::fromStdString(path), "PNG");
    // Tool windows are saved from their backing surface, so the picture does not depend on what
    // the screen shows.
    if (!window_record_alive(window) || window->kind != WindowKind::Tool) return false;
    return surface_image(window->surface).save(QString::fromStdString(path), "PNG");
}

CursorHandle test_current_cursor() { return current_cursor(); }
