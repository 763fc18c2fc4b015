// Child scroll bar controls: the toolkit's scroll bar, reporting to the parent's procedure with
// the standard codes and leaving the thumb where the parent put it.
#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/qt/window_record.h"
#include "platform/scroll_bar.h"

namespace {

// Runs the parent's handler before returning, and that handler may destroy the bar, so callers
// must check the record again before touching it.
void notify(PlatformWindow* bar, unsigned code, int position) {
    if (!window_record_alive(bar) || !window_record_alive(bar->owner)) return;
    auto* scroll = static_cast<QScrollBar*>(bar->widget.data());
    const unsigned message = scroll->orientation() == Qt::Vertical ? MSG_VSCROLL : MSG_HSCROLL;
    // Stored before the send, so the parent can read the whole position through
    // scroll_notified_position while handling the message.
    bar->scroll_notified = position;
    send_message(bar->owner, message, make_param(code, unsigned(position)), reinterpret_cast<intptr_t>(bar));
}

// The end of a press on the bar (arrows, page area or thumb) is its own notification.
class ReleaseWatcher : public QObject {
public:
    explicit ReleaseWatcher(PlatformWindow* bar, QObject* parent) : QObject(parent), bar_(bar) {}

protected:
    // Runs before the scroll bar handles the release itself, and returns false so that it still
    // does; without that the thumb would stay pressed.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) notify(bar_, SCROLL_END, 0);
        return false;
    }

private:
    PlatformWindow* bar_;
};

// Puts the thumb back where the parent last set it, without that move reporting itself.
void restore_thumb(PlatformWindow* bar, QScrollBar* scroll) {
    // After a release, setSliderPosition triggers a SliderMove action of its own, which would
    // reach the parent as one more SCROLL_THUMB_TRACK.
    const QSignalBlocker quiet(scroll);
    scroll->setSliderPosition(bar->scroll_position);
}

// The public functions below go through this check, so a dead handle or another kind of window
// gives 0 or does nothing.
QScrollBar* scroll_of(WindowHandle bar) {
    if (!window_record_alive(bar) || bar->kind != WindowKind::ScrollBar) return nullptr;
    return static_cast<QScrollBar*>(bar->widget.data());
}

}   // namespace

WindowHandle create_scroll_bar(WindowHandle parent, int x, int y, int width, int height, bool vertical) {
    if (!window_record_alive(parent) || parent->kind != WindowKind::Tool || !parent->widget) return nullptr;
    PlatformWindow* bar = window_record_new(WindowKind::ScrollBar);
    bar->owner = parent;
    auto* scroll = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, parent->widget);
    bar->widget = scroll;
    scroll->setGeometry(x, y, width, height);
    scroll->setRange(0, 0);
    // The scroll bar is the watcher's parent and deletes it along with itself.
    scroll->installEventFilter(new ReleaseWatcher(bar, scroll));
    QObject::connect(scroll, &QAbstractSlider::actionTriggered, scroll, [bar, scroll](int action) {
        unsigned code = SCROLL_END;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = SCROLL_LINE_DOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = SCROLL_LINE_UP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SCROLL_PAGE_DOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SCROLL_PAGE_UP; break;
        case QAbstractSlider::SliderToMinimum: code = SCROLL_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SCROLL_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = SCROLL_THUMB_TRACK; break;
        default: return;
        }
        // The toolkit has already moved the slider position but not yet the value, so this must be
        // read before the restore. With the thumb at 10 and a step of 1, the parent is told 11
        // while the thumb goes back to 10.
        const int dragged = scroll->sliderPosition();
        // The thumb follows a drag; every other action waits for the parent to set it.
        if (code != SCROLL_THUMB_TRACK) restore_thumb(bar, scroll);
        // Comes after the restore, so a position the parent sets while handling the message is
        // kept.
        notify(bar, code, dragged);
    });
    // Here the parent is told first and the thumb then goes to the position it chose: set to 40 in
    // the handler, it stays at 40; left unset, it returns to where it was before the drag.
    QObject::connect(scroll, &QAbstractSlider::sliderReleased, scroll, [bar, scroll] {
        const int released = scroll->sliderPosition();
        notify(bar, SCROLL_THUMB_POSITION, released);
        if (window_record_alive(bar)) restore_thumb(bar, scroll);
    });
    scroll->show();
    return bar;
}

bool is_scroll_bar(WindowHandle window) { return scroll_of(window) != nullptr; }

void set_scroll_range(WindowHandle bar, int minimum, int maximum, bool) {
    QScrollBar* scroll = scroll_of(bar);
    if (!scroll) return;
    const QSignalBlocker quiet(scroll);
    // A maximum below the minimum is raised to it, so 5 and 3 give the range 5 to 5. The toolkit
    // also pulls the value into the new range, hence the position is read back: 50 becomes 20 when
    // the range shrinks to 0 to 20.
    scroll->setRange(minimum, std::max(minimum, maximum));
    bar->scroll_position = scroll->value();
}

void set_scroll_position(WindowHandle bar, int position, bool redraw) {
    QScrollBar* scroll = scroll_of(bar);
    if (!scroll) return;
    const QSignalBlocker quiet(scroll);
    scroll->setValue(position);
    // Read back rather than copied from the argument, because setValue clamps to the range.
    bar->scroll_position = scroll->value();
    if (redraw) scroll->update();
}

// The position the parent last set, clamped to the range; it does not follow a drag in progress.
int scroll_position(WindowHandle bar) { return scroll_of(bar) ? bar->scroll_position : 0; }
int scroll_notified_position(WindowHandle bar) { return scroll_of(bar) ? bar->scroll_notified : 0; }
int scroll_minimum(WindowHandle bar) { return scroll_of(bar) ? scroll_of(bar)->minimum() : 0; }
int scroll_maximum(WindowHandle bar) { return scroll_of(bar) ? scroll_of(bar)->maximum() : 0; }
