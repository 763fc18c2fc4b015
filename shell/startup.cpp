/*
 * Takes the tool from its arguments to its exit code. tool_main creates the state, start_tool
 * registers the window classes and opens the splash and main windows, and the message loop runs
 * until shut_down_tool takes the state down. The operations must be in the state before
 * start_tool, because two of the window classes get their procedures from them.
 */
#include "shell/startup.h"

#include "platform/resources.h"
#include "platform/window.h"
#include "shell/commands.h"
#include "shell/dialog_plumbing.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "shell/splash.h"
#include "shell/window_geometry.h"

namespace {

constexpr int SPLASH_X = 380, SPLASH_Y = 318;
constexpr int MAIN_X = 200, MAIN_Y = 100, MAIN_WIDTH = 600, MAIN_HEIGHT = 400;

bool register_classes(const ToolOperations& ops) {
    const WindowClass classes[] = {
        {MAIN_WINDOW_CLASS, main_window_procedure, RESOURCE_ICON_ID, true},
        {HOTLINK_WINDOW_CLASS, ops.hotlink_editor_procedure, RESOURCE_ICON_ID, true},
        {ZOOM_WINDOW_CLASS, ops.zoom_editor_procedure, RESOURCE_ICON_ID, true},
        {SPLASH_WINDOW_CLASS, splash_window_procedure, RESOURCE_ICON_ID, true},
    };
    for (const WindowClass& c : classes)
        if (!register_window_class(c)) return false;
    return true;
}

// Matches the space and the control characters below it. Bytes from 128 up are either negative or
// above 32, depending on whether char is signed, so a path that begins with a non-ASCII letter is
// kept.
bool is_skipped_at_start(char c) { return c >= 1 && c <= 32; }

}   // namespace

// Joins the arguments after the program name with single spaces, so a path typed without quotes as
// my tour.zpk arrives as two arguments and becomes one path again. A line of nothing but skipped
// characters comes out empty.
std::string command_line_from_arguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    size_t start = 0;
    while (start < line.size() && is_skipped_at_start(line[start])) ++start;
    return line.substr(start);
}

bool load_command_line_project(AppState* app, std::string_view command_line) {
    if (command_line.empty() || command_line.size() > COMMAND_LINE_PATH_LIMIT) return false;
    std::string_view path = command_line;
    if (path.back() == '"') path.remove_suffix(1);
    // Each quote is removed on its own, paired or not. A line that is a single quote is already
    // empty after the step above, and front() must not be called on an empty view.
    if (!path.empty() && path.front() == '"') path.remove_prefix(1);
    return load_project(app, std::string(path));
}

bool start_tool(AppState* app, std::string_view command_line) {
    if (!register_classes(app->ops)) return false;
    WindowHandle splash = create_window(SPLASH_WINDOW_CLASS, "",
                                        WINDOW_POPUP | WINDOW_VISIBLE | WINDOW_CLIP_SIBLINGS | WINDOW_DIALOG_FRAME,
                                        SPLASH_X, SPLASH_Y, SPLASH_WIDTH, SPLASH_HEIGHT, nullptr, 0);
    if (!splash) return false;
    // The splash procedure draws only when its pane exists, so the pane is attached before
    // update_window asks for the first paint.
    attach_splash_pane(app, splash);
    show_window(splash, true);
    update_window(splash);

    const std::string title = std::string(PRODUCT_CAPTION) + MAIN_WINDOW_TITLE_SUFFIX;
    WindowHandle main =
        create_window(MAIN_WINDOW_CLASS, title, WINDOW_VISIBLE | WINDOW_CLIP_SIBLINGS | WINDOW_OVERLAPPED, MAIN_X,
                      MAIN_Y, MAIN_WIDTH, MAIN_HEIGHT, nullptr, 0);
    if (!main) return false;
    attach_main_pane(app, main);
    restore_main_window_placement(main, MAIN_MIN_WIDTH, MAIN_MIN_HEIGHT);
    // Measured after the placement is restored, so that the pane gets the size the window has by
    // then.
    const Rect client = client_rect(main);
    update_main_pane_geometry(app, uint32_t(client.right), uint32_t(client.bottom));

    app->wait_cursor = load_system_cursor(CURSOR_WAIT);
    app->arrow_cursor = load_system_cursor(CURSOR_ARROW);
    // The result is not used: the tool starts with or without a project.
    load_command_line_project(app, command_line);

    activate_window(main);
    // The splash stays in front of the main window until its timer ends it.
    if (app->panes[PANE_SPLASH]) activate_window(splash);
    show_window(main, true);
    update_window(main);
    app->link_cursor = load_cursor_resource(RESOURCE_CURSOR_ID);
    return true;
}

void shut_down_tool(AppState** slot) {
    if (!*slot) return;
    release_main_window_state(*slot);
    // The splash class stays registered: its window may still be on its way out.
    unregister_window_class(MAIN_WINDOW_CLASS);
    unregister_window_class(HOTLINK_WINDOW_CLASS);
    unregister_window_class(ZOOM_WINDOW_CLASS);
    free_app_state(slot);
}

int tool_main(int argc, char** argv, const ToolOperations& operations) {
    // The count may change here, so the command line below is built from the returned one.
    argc = platform_init(argc, argv);
    if (create_app_state(&g_app) != 0) {
        platform_shutdown();
        return 0;
    }
    g_app->ops = operations;
    load_preferences(g_app);
    int exit_code = 0;
    // A failed start skips the message loop and leaves the exit code at 0, but both shutdown calls
    // still run.
    if (start_tool(g_app, command_line_from_arguments(argc, argv))) exit_code = run_message_loop();
    shut_down_tool(&g_app);
    platform_shutdown();
    return exit_code;
}
