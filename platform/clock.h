#pragma once
// The one millisecond clock of the tool (deferred dialog notifications, drag pacing, timers).
// It wraps around after about 49 days; callers compare with unsigned differences. Tests switch it
// to a manual clock through the test driver.
#include <cstdint>

uint32_t clock_milliseconds();
