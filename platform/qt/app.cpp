// Starting and stopping the toolkit, the message loop and cursors.
#include <QApplication>
#include <QCursor>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/dc.h"
#include "platform/qt/resource_images.h"
#include "platform/qt/window_record.h"

struct PlatformCursor {
    QCursor cursor;
};

namespace {
int g_argc = 1;
char g_name[] = "varnelio";
char* g_default_argv[] = {g_name, nullptr};
char** g_argv = g_default_argv;
bool g_quit_posted = false;
int g_quit_code = 0;
CursorHandle g_cursor = nullptr;
}   // namespace

// Sanitizer builds: fontconfig keeps its caches until the process ends, which the leak checker
// would report for every program that draws text.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";   // the X11 platform's session bus connection, likewise
}

int platform_init(int argc, char** argv) {
    if (qApp) return argc;
    const bool given = argc > 0 && argv;
    if (given) {
        g_argc = argc;
        g_argv = argv;
    }
    new QApplication(g_argc, g_argv);
    // The toolkit has just set the C library to the user's locale; numbers must keep their
    // '.' in whatever the C library still formats or reads.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    const char* depth = std::getenv("VARNELIO_DISPLAY_DEPTH");
    if (depth && std::strcmp(depth, "8") == 0) set_simulated_display_depth(8);
    return given ? g_argc : argc;
}

void platform_shutdown() {
    destroy_top_windows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    delete qApp;
}

int run_message_loop() {
    if (!g_quit_posted) g_quit_code = QApplication::exec();
    g_quit_posted = false;
    return g_quit_code;
}

void post_quit_message(int exit_code) {
    // The loop ends after the messages already waiting, like a quit message at the queue's end.
    g_quit_posted = true;
    g_quit_code = exit_code;
    QApplication::exit(exit_code);
}

CursorHandle load_system_cursor(SystemCursor which) {
    static PlatformCursor arrow{QCursor(Qt::ArrowCursor)};
    static PlatformCursor wait{QCursor(Qt::WaitCursor)};
    return which == CURSOR_WAIT ? &wait : &arrow;
}

CursorHandle load_cursor_resource(int id) {
    QCursor cursor;
    if (!cursor_from_resource(id, &cursor)) return nullptr;
    return new PlatformCursor{cursor};
}

void destroy_cursor(CursorHandle cursor) {
    if (cursor == load_system_cursor(CURSOR_ARROW) || cursor == load_system_cursor(CURSOR_WAIT)) return;
    if (g_cursor == cursor) set_cursor(nullptr);
    delete cursor;
}

CursorHandle set_cursor(CursorHandle cursor) {
    // The shape shows over the tool's own windows at once; dialogs and their fields keep the
    // toolkit's cursors, as controls set their own.
    const CursorHandle previous = g_cursor;
    g_cursor = cursor;
    const QCursor shown = cursor ? cursor->cursor : QCursor(Qt::ArrowCursor);
    for (PlatformWindow* window : window_records_live())
        if (window->kind == WindowKind::Tool && window->widget) window->widget->setCursor(shown);
    return previous;
}

CursorHandle current_cursor() { return g_cursor; }
