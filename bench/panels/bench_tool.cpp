/*
 * Starts the whole application for a benchmark, pumping events once before handing it over, and
 * shuts it down afterwards.
 */
#include "bench_tool.h"

#include <cstdlib>

#include "panels/connect_panels.h"
#include "platform/test_driver.h"
#include "shell/startup.h"

AppState* start_bench_tool() {
    // The final 0 keeps a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    test_start();
    AppState* app = nullptr;
    if (create_app_state(&app) != 0) return nullptr;
    g_app = app;
    connect_panels(app->ops);
    if (!start_tool(app, "")) return nullptr;
    test_pump();
    return app;
}

void stop_bench_tool(AppState* app) {
    shut_down_tool(&app);
    g_app = nullptr;
}
