#pragma once
// Timer control for the manual clock of tests.
#include <cstdint>

// Starts every timer afresh on the clock now in use (after switching clocks).
void timers_rearm();
// Fires every timer due up to the target time in order of due time, moving the clock along.
void timers_advance_to(uint32_t target_ms);
