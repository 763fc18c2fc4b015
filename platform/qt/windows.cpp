// Window handles, classes, creation and destruction, messages and the paint pass.
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>

#include "platform/qt/dialog_widget.h"
#include "platform/qt/resource_images.h"
#include "platform/qt/tool_widget.h"

namespace {

// A handle is valid while its pointer is in this set. The test looks up the pointer without
// reading the record, so it also works on a handle whose record is already freed.
std::unordered_set<const PlatformWindow*> g_live;
std::map<std::string, WindowClass> g_classes;
PlatformWindow* g_capture = nullptr;
// True while a paint pass is queued, so many invalidations in one turn of the event loop lead to a
// single pass.
bool g_paint_scheduled = false;
int g_posted = 0;

void schedule_paint_pass() {
    if (g_paint_scheduled) return;
    g_paint_scheduled = true;
    // A zero timer runs once control is back in the event loop, after the code that invalidated
    // the window has finished.
    QTimer::singleShot(0, qApp, [] { window_paint_pending(); });
}

}   // namespace

PlatformWindow* window_record_new(WindowKind kind) {
    auto* window = new PlatformWindow;
    window->kind = kind;
    g_live.insert(window);
    return window;
}

void window_record_retire(PlatformWindow* window) {
    // The erase succeeds once per record, so a second call cannot queue a second delete.
    if (!g_live.erase(window)) return;
    QTimer::singleShot(0, qApp, [window] { delete window; });
}

bool window_record_alive(const PlatformWindow* window) { return window && g_live.count(window) != 0; }

// Returns a copy because callers destroy windows or run procedures while walking it, which changes
// g_live. Entries may die during the walk, and the order is unspecified.
std::vector<PlatformWindow*> window_records_live() {
    std::vector<PlatformWindow*> all;
    for (const PlatformWindow* w : g_live) all.push_back(const_cast<PlatformWindow*>(w));
    return all;
}

QWidget* owner_widget(PlatformWindow* window) { return window_record_alive(window) ? window->widget.data() : nullptr; }

int posted_messages_pending() { return g_posted; }

bool register_window_class(const WindowClass& window_class) {
    // A name already taken is refused rather than replaced.
    if (!window_class.procedure || window_class.name.empty() || g_classes.count(window_class.name)) return false;
    g_classes.emplace(window_class.name, window_class);
    return true;
}

// Windows already open are unaffected, because create_window copied the procedure and the
// double-click setting into their records.
bool unregister_window_class(const std::string& name) { return g_classes.erase(name) != 0; }

// Builds the record, widget and surface first, so that the procedure has a complete window when
// MSG_CREATE arrives. MSG_MIN_MAX_INFO and MSG_SIZE follow, then the first paint is scheduled and
// the widget shown if the style asks for it. An unknown class gives null.
WindowHandle create_window(const std::string& class_name, const std::string& title, unsigned style, int x, int y,
                           int width, int height, WindowHandle owner, intptr_t user_value) {
    const auto found = g_classes.find(class_name);
    if (found == g_classes.end()) return nullptr;
    PlatformWindow* window = window_record_new(WindowKind::Tool);
    window->procedure = found->second.procedure;
    window->double_clicks = found->second.double_clicks;
    window->owner = window_record_alive(owner) ? owner : nullptr;
    auto* widget = new ToolWidget(window, owner_widget(window->owner), style);
    window->widget = widget;
    widget->setWindowTitle(QString::fromStdString(title));
    if (found->second.icon_resource) widget->setWindowIcon(icon_from_resource(found->second.icon_resource));
    widget->move(x, y);
    // A size of zero or less becomes 1, so the surface has at least one pixel.
    widget->resize(std::max(width, 1), std::max(height, 1));
    surface_resize(window->surface, widget->width(), widget->height());
    set_cursor(current_cursor());   // a new window shows the cursor the tool set last
    // A result of -1 refuses the creation. The window is then destroyed in the normal way, so the
    // procedure still gets MSG_DESTROY.
    if (send_message(window, MSG_CREATE, 0, user_value) == -1) {
        destroy_window(window);
        return nullptr;
    }
    // The procedure may have destroyed the window itself during MSG_CREATE without returning -1.
    if (!window_record_alive(window)) return nullptr;
    MinMaxInfo limits;
    send_message(window, MSG_MIN_MAX_INFO, 0, reinterpret_cast<intptr_t>(&limits));
    if (limits.min_track_width > 0 || limits.min_track_height > 0)
        widget->setMinimumSize(limits.min_track_width, limits.min_track_height);
    send_message(window, MSG_SIZE, 0, intptr_t(make_param(unsigned(widget->width()), unsigned(widget->height()))));
    window_invalidate_all(window, true);
    if (style & WINDOW_VISIBLE) widget->show();
    return window;
}

// MSG_DESTROY goes out while the handle is still alive, so the procedure can use it, and before
// the owned windows go. The record is retired last, because the steps before it rely on a live
// handle.
void destroy_window(WindowHandle window) {
    if (!window_record_alive(window) || window->destroying) return;
    // Stops recursion when the procedure calls destroy_window again from MSG_DESTROY.
    window->destroying = true;
    // Must come before the record is retired, since release_capture frees the mouse only for a
    // live window.
    if (g_capture == window) release_capture();
    if (window->procedure && window->kind != WindowKind::Control) send_message(window, MSG_DESTROY, 0, 0);
    // Owned windows, controls and scroll bars go with their owner.
    for (PlatformWindow* other : window_records_live())
        if (other->owner == window && other != window) destroy_window(other);
    timers_forget_window(window);
    if (window->dialog) dialog_forget(window);
    // The widget outlives this call until deleteLater takes effect; events reaching it meanwhile
    // find a null window.
    if (auto* tool = dynamic_cast<ToolWidget*>(window->widget.data())) tool->forget_window();
    if (window->widget && window->kind != WindowKind::Control) {
        window->widget->hide();
        window->widget->deleteLater();
    }
    window_record_retire(window);
}

// Destroying an owner also destroys windows later in the list. Their records stay readable until
// the event loop turns, and destroy_window ignores them.
void destroy_top_windows() {
    for (PlatformWindow* window : window_records_live())
        if (window->kind == WindowKind::Tool || window->kind == WindowKind::Dialog) destroy_window(window);
}

bool is_window(WindowHandle window) { return window_record_alive(window); }

// Messages without a case give 0, which for MSG_CREATE lets the creation go on, as only -1 refuses
// it.
intptr_t default_window_proc(WindowHandle window, unsigned message, uintptr_t, intptr_t) {
    switch (message) {
    case MSG_CLOSE: destroy_window(window); return 0;
    case MSG_PAINT: {
        DcHandle dc = begin_paint(window, nullptr);
        end_paint(window, dc);
        return 0;
    }
    default: return 0;
    }
}

// Runs the procedure at once and returns its result. A dead window or one without a procedure
// gives 0, which looks the same as a procedure answering 0. The window may be gone on return, so
// callers that go on using it must check.
intptr_t send_message(WindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam) {
    if (!window_record_alive(window) || !window->procedure) return 0;
    return window->procedure(window, message, wparam, lparam);
}

void post_message(WindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam) {
    ++g_posted;
    QTimer::singleShot(0, qApp, [=] {
        // Counted down before the send, so the message being run is no longer pending while one
        // that its procedure posts is. If the window has died by then, send_message drops the
        // message.
        --g_posted;
        send_message(window, message, wparam, lparam);
    });
}

void show_window(WindowHandle window, bool visible) {
    if (!window_record_alive(window) || !window->widget) return;
    window->widget->setVisible(visible);
    // A window invalidated while hidden was skipped by the paint pass; it paints once shown.
    if (visible && window->invalid) schedule_paint_pass();
}

void activate_window(WindowHandle window) {
    if (!window_record_alive(window) || !window->widget) return;
    window->widget->raise();
    window->widget->activateWindow();
}

// Expects a live window and does not check. An erase request adds up: a later call with false does
// not withdraw it.
void window_invalidate_all(PlatformWindow* window, bool erase) {
    window->invalid = true;
    window->erase = window->erase || erase;
    schedule_paint_pass();
}

void invalidate_window(WindowHandle window, const Rect*, bool erase) {
    // Note: the tool always repaints its whole client area, so a partial rectangle invalidates
    // all of it; the paint still gets the erase flag only when asked.
    if (!window_record_alive(window) || window->kind != WindowKind::Tool) return;
    window_invalidate_all(window, erase);
}

// Paints at once instead of waiting for the pass, and does nothing if the window is not invalid.
void update_window(WindowHandle window) {
    if (!window_record_alive(window) || window->kind != WindowKind::Tool || !window->invalid) return;
    send_message(window, MSG_PAINT, 0, 0);
    // A procedure that paints nothing still validates, or the pass would repeat forever.
    if (window_record_alive(window)) window->invalid = false;
}

// Uses the same conditions as window_paint_pending, so true means that the pass has a window to
// paint.
bool window_paint_is_due() {
    for (const PlatformWindow* w : g_live)
        if (w->kind == WindowKind::Tool && w->invalid && w->widget && w->widget->isVisible()) return true;
    return false;
}

void window_paint_pending() {
    // Cleared before painting, so that a window invalidated by another's paint can queue the next
    // pass.
    g_paint_scheduled = false;
    for (PlatformWindow* window : window_records_live())
        if (window_record_alive(window) && window->kind == WindowKind::Tool && window->invalid && window->widget &&
            window->widget->isVisible())
            update_window(window);
}

void window_present(PlatformWindow* window) {
    if (!window_record_alive(window) || !window->widget || !surface_damaged(window->surface)) return;
    // Taking the damage also empties it, so the next drawing starts a new rectangle. The right and
    // bottom edges lie outside: 10 to 25 is 15 pixels wide.
    const Rect d = std::exchange(window->surface.damage, Rect{});
    window->widget->update(QRect(d.left, d.top, d.right - d.left, d.bottom - d.top));
}

void window_deliver_mouse(PlatformWindow* window, unsigned message, int x, int y, unsigned flags) {
    // While the mouse is captured, positions left of or above the widget are negative: -5 converts
    // to 0xFFFFFFFB, whose low 16 bits read as signed are -5 again.
    send_message(window, message, flags, intptr_t(make_param(unsigned(x), unsigned(y))));
}

void set_window_title(WindowHandle window, const std::string& title) {
    if (window_record_alive(window) && window->widget) window->widget->setWindowTitle(QString::fromStdString(title));
}

std::string window_title(WindowHandle window) {
    if (!window_record_alive(window) || !window->widget) return {};
    return window->widget->windowTitle().toStdString();
}

Rect window_rect(WindowHandle window) {
    if (!window_record_alive(window) || !window->widget) return {};
    const QRect r = window->widget->isWindow() ? window->widget->frameGeometry() : window->widget->geometry();
    // The right edge is computed because QRect::right() is one less: left 100 and width 50 give
    // 150 here, not 149.
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

Rect client_rect(WindowHandle window) {
    if (!window_record_alive(window) || !window->widget) return {};
    return Rect{0, 0, window->widget->width(), window->widget->height()};
}

// For a tool window a changed size comes back through resizeEvent, which resizes the surface and
// sends MSG_SIZE.
void move_window(WindowHandle window, int x, int y, int width, int height) {
    if (!window_record_alive(window) || !window->widget) return;
    QWidget* w = window->widget;
    // Note: outer and client size are taken as equal; the toolkit's frame is added by the
    // window manager around the client area.
    w->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
}

bool window_maximized(WindowHandle window) {
    return window_record_alive(window) && window->widget && window->widget->isMaximized();
}

void maximize_window(WindowHandle window) {
    if (window_record_alive(window) && window->widget) window->widget->setWindowState(Qt::WindowMaximized);
}

Rect window_normal_rect(WindowHandle window) {
    if (!window_record_alive(window) || !window->widget) return {};
    QWidget* w = window->widget;
    // The size to return to after maximizing; unlike window_rect it leaves out the frame of a
    // top-level window.
    const QRect r = w->isMaximized() && w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry();
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

WindowHandle window_owner(WindowHandle window) { return window_record_alive(window) ? window->owner : nullptr; }

void set_window_data(WindowHandle window, intptr_t value) {
    if (window_record_alive(window)) window->data = value;
}

intptr_t window_data(WindowHandle window) { return window_record_alive(window) ? window->data : 0; }

// Limited to tool windows, whose widget has the drag handlers that send MSG_DROP_FILES.
void accept_dropped_files(WindowHandle window, bool accept) {
    if (window_record_alive(window) && window->kind == WindowKind::Tool && window->widget)
        window->widget->setAcceptDrops(accept);
}

// The previous holder lets go first. A hidden window is recorded as the holder, but the toolkit's
// grab is skipped because it needs a visible widget.
void set_capture(WindowHandle window) {
    if (!window_record_alive(window)) return;
    if (g_capture && g_capture != window) release_capture();
    g_capture = window;
    if (window->widget && window->widget->isVisible()) window->widget->grabMouse();
}

void release_capture() {
    if (window_record_alive(g_capture) && g_capture->widget && g_capture->widget->isVisible())
        g_capture->widget->releaseMouse();
    g_capture = nullptr;
}

WindowHandle capture_window() { return window_record_alive(g_capture) ? g_capture : nullptr; }
