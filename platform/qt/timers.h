#pragma once
// Timer control for the manual clock of tests.
#include <cstdint>

void timers_use_manual_clock(bool manual);
// Fires every timer due up to the target time in order of due time, moving the clock along.
void timers_advance_to(uint32_t target_ms);
