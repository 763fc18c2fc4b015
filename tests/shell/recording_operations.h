#pragma once
// Stand-ins for the panels, editors and publishing: each records its call (with its arguments)
// so that a test sees which operation a command reached.
#include <string>
#include <vector>

#include "shell/operations.h"

struct Recorded {
    std::vector<std::string> calls;
    int frame_source_choice = 0;   // what choose_frame_source answers
    // The grid's state as the grid's operations keep it.
    uint32_t frame_cell_count = 0;
    uint32_t selected_frame = 0;
    bool frame_drag_active = false;
};

Recorded& recorded();
// Every operation connected to its recorder; the recorder is cleared.
ToolOperations recording_operations();
