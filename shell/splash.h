#pragma once
// The splash window (class "ZPKSplash"): the splash picture for two seconds.
#include <cstdint>

#include "platform/window.h"

constexpr const char* SPLASH_WINDOW_CLASS = "ZPKSplash";
// The window is exactly as large as the splash picture.
constexpr int SPLASH_WIDTH = 351;
constexpr int SPLASH_HEIGHT = 64;

intptr_t splash_window_procedure(WindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam);
