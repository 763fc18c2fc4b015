#pragma once
// Reads a whole regular file into memory in one call, failing cleanly on anything short and on
// anything that is not a regular file (a folder, or a FIFO that would never end).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/status.h"

// A descriptor for reading the regular file at `path`, or -1 for anything else. Opens without
// waiting, so that a FIFO or device named like a project or picture cannot block the tool.
int open_regular_file(const char* path);

// 0 with the bytes, 5 when the file cannot be opened or read whole, 2 when it does not fit in memory.
int read_whole_file(const char* path, std::vector<uint8_t>& bytes, size_t head_room = 0);

// Faulting in a large fresh block page by page costs more than reading the file into it; asking for
// huge pages first turns hundreds of faults per megabyte into one per two megabytes.
void prefer_huge_pages(void* block, size_t count);
