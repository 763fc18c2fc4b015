/*
 * Counts milliseconds from program start on the steady clock, or returns the fixed value from
 * clock_set_manual while manual mode is on. Leaving manual mode resumes the real count, as g_start
 * never moves.
 */
#include <chrono>

#include "platform/clock.h"
#include "platform/core/clock_control.h"

namespace {
bool g_manual = false;
uint32_t g_manual_now = 0;
const auto g_start = std::chrono::steady_clock::now();
}   // namespace

uint32_t clock_milliseconds() {
    if (g_manual) return g_manual_now;
    const auto elapsed = std::chrono::steady_clock::now() - g_start;
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void clock_set_manual(bool manual, uint32_t now_ms) {
    g_manual = manual;
    g_manual_now = now_ms;
}

bool clock_is_manual() { return g_manual; }
