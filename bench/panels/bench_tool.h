#pragma once
// The whole tool started offscreen with the panels connected, as the panel benchmarks draw it.
#include "shell/app_state.h"

// The tool's state with its main window shown; none when it could not start.
AppState* start_bench_tool();
void stop_bench_tool(AppState* app);
