#pragma once
// Switching the layer's clock between real time and the manual time of tests.
#include <cstdint>

void clock_set_manual(bool manual, uint32_t now_ms);
bool clock_is_manual();
