#pragma once
// The one queue that holds back edit-field change notifications of the tool's dialogs until the
// user has paused typing (dialog_plumbing.h works on it).
#include <array>
#include <cstdint>

#include "platform/handles.h"

struct DialogQueue {
    static constexpr int32_t table_size = 150;
    static constexpr int32_t max_waiting = 149;   // the last slot is written but never counted
    std::array<int, table_size> pending_ids{};
    std::array<WindowHandle, table_size> pending_dialogs{};
    int32_t pending_count = 0;
    uint32_t last_change_time = 0;   // clock_milliseconds() at the last queued change
    bool flush_running = false;
    bool programmatic_update = false;   // the tool itself is setting a control
};
