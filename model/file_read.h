#pragma once
// Reads a whole file into memory in one call, failing cleanly on anything short.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/status.h"

// 0 with the bytes, 5 when the file cannot be opened or read whole, 2 when it does not fit in memory.
int read_whole_file(const char* path, std::vector<uint8_t>& bytes, size_t head_room = 0);
