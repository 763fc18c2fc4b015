/*
 * Turns toolkit events for one widget into messages for the window record behind it, and paints
 * the record's surface back onto the widget. A procedure may destroy its window during a message;
 * destroy_window then clears window_ through forget_window, while the widget lives on until the
 * event loop deletes it. For that reason handlers test window_record_alive before using window_,
 * and again between two messages sent for one event. Moves and resizes coming from the window
 * system also drive a timer that brackets them as one user action.
 */
#include "platform/qt/tool_widget.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>

#include "platform/qt/key_codes.h"

namespace {

// The overlapped bit is tested first, so it wins when both bits are set; a style with neither bit
// gets a window without a frame.
Qt::WindowFlags flags_for(unsigned style) {
    if (style & WINDOW_OVERLAPPED) return Qt::Window;
    if (style & WINDOW_DIALOG_FRAME) return Qt::Window | Qt::CustomizeWindowHint;
    return Qt::Window | Qt::FramelessWindowHint;
}

// Takes the buttons down after the event, not the one that caused it: on a left release MOUSE_LEFT
// is already clear.
unsigned held_flags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    unsigned flags = 0;
    if (buttons & Qt::LeftButton) flags |= MOUSE_LEFT;
    if (buttons & Qt::RightButton) flags |= MOUSE_RIGHT;
    if (buttons & Qt::MiddleButton) flags |= MOUSE_MIDDLE;
    if (modifiers & Qt::ShiftModifier) flags |= MOUSE_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MOUSE_CONTROL;
    return flags;
}

unsigned modifier_flags(Qt::KeyboardModifiers modifiers) { return held_flags(Qt::NoButton, modifiers); }

// The local files a drag carries; empty when it carries anything else.
std::vector<std::string> local_paths(const QMimeData* data) {
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

}   // namespace

// A null area means the whole surface; other areas are clipped to it. An area wholly outside gives
// an empty image, and the loops do not run.
QImage surface_image(const Surface& s, const QRect& area) {
    const QRect part = area.isNull() ? QRect(0, 0, s.width, s.height) : area & QRect(0, 0, s.width, s.height);
    QImage image(part.width(), part.height(), QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        // Rows lie one after another without padding, so in a surface 100 wide the part starting
        // at (10, 2) begins at pixel 2 * 100 + 10 = 210.
        const uint32_t* from = s.pixels.data() + size_t(part.top() + y) * size_t(s.width) + size_t(part.left());
        // Format_RGB32 expects the top byte to be 0xFF, whatever the surface holds there.
        for (int x = 0; x < part.width(); ++x) line[x] = 0xFF000000u | from[x];
    }
    return image;
}

ToolWidget::ToolWidget(PlatformWindow* window, QWidget* owner, unsigned style)
    : QWidget(owner, flags_for(style)), window_(window) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers the area itself, so the toolkit need not clear the background first, which
    // would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    size_move_end_.setSingleShot(true);
    // Each start() begins the wait again: events at 0, 200 and 400 ms put the end of the burst at
    // 700 ms.
    size_move_end_.setInterval(300);
    connect(&size_move_end_, &QTimer::timeout, this, &ToolWidget::end_user_size_move);
}

void ToolWidget::paintEvent(QPaintEvent* event) {
    if (!window_record_alive(window_)) return;
    // Only what the toolkit asks for is converted: a step that drew one cell presents that cell.
    const Surface& surface = window_->surface;
    const QRect area = event->rect() & QRect(0, 0, surface.width, surface.height);
    if (area.isEmpty()) return;
    QPainter painter(this);
    painter.drawImage(area.topLeft(), surface_image(surface, area));
}

void ToolWidget::resizeEvent(QResizeEvent* event) {
    if (!window_record_alive(window_)) return;
    const int w = width(), h = height();
    // create_window sizes the surface itself, so a resize event that brings the same size sends no
    // second MSG_SIZE. The surface is resized before the message, so the procedure can already
    // draw at the new size.
    if (w != window_->surface.width || h != window_->surface.height) {
        surface_resize(window_->surface, w, h);
        send_message(window_, MSG_SIZE, 0, intptr_t(make_param(unsigned(w), unsigned(h))));
        if (!window_record_alive(window_)) return;
        window_invalidate_all(window_, true);
    }
    // Spontaneous events come from the window system; those the program causes itself do not open
    // a burst.
    if (event->spontaneous()) user_size_move();
}

void ToolWidget::moveEvent(QMoveEvent* event) {
    if (!window_record_alive(window_)) return;
    const QPoint p = mapToGlobal(QPoint(0, 0));
    send_message(window_, MSG_MOVE, 0, intptr_t(make_param(unsigned(p.x()), unsigned(p.y()))));
    if (event->spontaneous()) user_size_move();
}

void ToolWidget::user_size_move() {
    if (!window_record_alive(window_)) return;
    if (!window_->in_size_move) {
        window_->in_size_move = true;
        send_message(window_, MSG_ENTER_SIZE_MOVE, 0, 0);
    }
    size_move_end_.start();
}

void ToolWidget::end_user_size_move() {
    size_move_end_.stop();
    // The flag keeps the messages paired: without an open burst no MSG_EXIT_SIZE_MOVE goes out.
    if (!window_record_alive(window_) || !window_->in_size_move) return;
    window_->in_size_move = false;
    send_message(window_, MSG_EXIT_SIZE_MOVE, 0, 0);
}

void ToolWidget::mouse(QMouseEvent* event, unsigned left, unsigned right, unsigned middle) {
    if (!window_record_alive(window_)) return;
    const unsigned message = event->button() == Qt::RightButton    ? right
                             : event->button() == Qt::MiddleButton ? middle
                                                                   : left;
    const QPoint p = event->position().toPoint();
    window_deliver_mouse(window_, message, p.x(), p.y(), held_flags(event->buttons(), event->modifiers()));
}

void ToolWidget::mousePressEvent(QMouseEvent* event) {
    mouse(event, MSG_LBUTTON_DOWN, MSG_RBUTTON_DOWN, MSG_MBUTTON_DOWN);
}

void ToolWidget::mouseReleaseEvent(QMouseEvent* event) { mouse(event, MSG_LBUTTON_UP, MSG_RBUTTON_UP, MSG_MBUTTON_UP); }

void ToolWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // A window whose class wants no double clicks gets a second button-down instead. A dead window
    // takes the other branch, where mouse() returns at once.
    if (window_record_alive(window_) && !window_->double_clicks)
        mouse(event, MSG_LBUTTON_DOWN, MSG_RBUTTON_DOWN, MSG_MBUTTON_DOWN);
    else
        mouse(event, MSG_LBUTTON_DOUBLE, MSG_RBUTTON_DOUBLE, MSG_MBUTTON_DOUBLE);
}

void ToolWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!window_record_alive(window_)) return;
    const QPoint p = event->position().toPoint();
    window_deliver_mouse(window_, MSG_MOUSE_MOVE, p.x(), p.y(), held_flags(event->buttons(), event->modifiers()));
}

bool ToolWidget::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // No check is needed here, since tooltip_at gives an empty text for a dead window and that
    // hides the tip.
    const std::string text = tooltip_at(window_, help->pos().x(), help->pos().y());
    if (text.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), QString::fromStdString(text), this);
    return true;
}

void ToolWidget::keyPressEvent(QKeyEvent* event) {
    if (!window_record_alive(window_)) return;
    send_message(window_, MSG_KEY_DOWN, key_code_from_qt(event->key()), intptr_t(modifier_flags(event->modifiers())));
    // The procedure may have destroyed the window on MSG_KEY_DOWN. Keys without text, such as the
    // arrows, send no MSG_CHAR.
    if (window_record_alive(window_) && !event->text().isEmpty())
        send_message(window_, MSG_CHAR, event->text().at(0).unicode(), 0);
}

void ToolWidget::keyReleaseEvent(QKeyEvent* event) {
    if (!window_record_alive(window_)) return;
    send_message(window_, MSG_KEY_UP, key_code_from_qt(event->key()), intptr_t(modifier_flags(event->modifiers())));
}

void ToolWidget::wheelEvent(QWheelEvent* event) {
    if (!window_record_alive(window_)) return;
    const QPoint p = event->position().toPoint();
    const unsigned flags = held_flags(event->buttons(), event->modifiers());
    const intptr_t where = intptr_t(make_param(unsigned(p.x()), unsigned(p.y())));
    // The delta travels as a signed 16-bit half; a burst larger than that is still a burst.
    const QPoint delta = event->angleDelta();
    // Without the clamp 40000 would wrap to -25536 and scroll the other way. A negative delta
    // survives the packing: -120 becomes 0xFFFFFF88, and its low half 0xFF88 reads as -120 when
    // taken as signed.
    const int vertical = std::clamp(delta.y(), -32768, 32767);
    const int horizontal = std::clamp(delta.x(), -32768, 32767);
    if (vertical != 0) send_message(window_, MSG_MOUSE_WHEEL, make_param(flags, unsigned(vertical)), where);
    if (horizontal != 0 && window_record_alive(window_))
        send_message(window_, MSG_MOUSE_HWHEEL, make_param(flags, unsigned(horizontal)), where);
    event->accept();
}

void ToolWidget::dragEnterEvent(QDragEnterEvent* event) {
    // The toolkit offers the drop only if the drag was accepted, so a drag without local files is
    // turned away here.
    if (!local_paths(event->mimeData()).empty()) event->acceptProposedAction();
}

void ToolWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (!local_paths(event->mimeData()).empty()) event->acceptProposedAction();
}

void ToolWidget::dropEvent(QDropEvent* event) {
    if (!window_record_alive(window_)) return;
    const DroppedFiles dropped{local_paths(event->mimeData())};
    if (dropped.paths.empty()) return;
    event->acceptProposedAction();
    const QPoint p = event->position().toPoint();
    // The message carries the address of a local object, valid only until send_message returns; a
    // procedure that needs the paths later must copy them.
    send_message(window_, MSG_DROP_FILES, reinterpret_cast<uintptr_t>(&dropped),
                 intptr_t(make_param(unsigned(p.x()), unsigned(p.y()))));
}

void ToolWidget::closeEvent(QCloseEvent* event) {
    // The window procedure decides: its default handling destroys the window.
    event->ignore();
    if (window_record_alive(window_)) send_message(window_, MSG_CLOSE, 0, 0);
}
