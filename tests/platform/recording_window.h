/*
 * Provides a window whose procedure logs each message before acting on it, so that tests can check
 * what arrived and in what order. The log and the settings are static and therefore shared by all
 * windows of the class; entries carry their window so that they can be told apart. Opening a
 * window resets them all, so a test sets its paint callback and sizes after open, not before.
 */
#pragma once
// A tool window for tests: records every message it gets and paints with a callback.
#include <functional>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/test_driver.h"
#include "platform/window.h"

struct RecordedMessage {
    WindowHandle window;
    unsigned message;
    uintptr_t wparam;
    intptr_t lparam;
};

struct RecordingWindow {
    static inline std::vector<RecordedMessage> messages;
    static inline std::function<void(DcHandle)> paint;
    // Decides the answer to the erase message; false tells the sender that the background was not
    // erased.
    static inline bool erase_handled = true;
    static inline int min_width = 0;
    static inline int min_height = 0;

    static intptr_t procedure(WindowHandle w, unsigned m, uintptr_t wp, intptr_t lp) {
        // Logged before the switch, so messages sent while this one is handled come after it in
        // the list.
        messages.push_back({w, m, wp, lp});
        switch (m) {
        case MSG_PAINT: {
            // The begin and end pair runs even without a callback, so the paint request is
            // completed either way.
            DcHandle dc = begin_paint(w, nullptr);
            if (paint) paint(dc);
            end_paint(w, dc);
            return 0;
        }
        case MSG_ERASE_BACKGROUND: return erase_handled ? 1 : 0;
        case MSG_MIN_MAX_INFO: {
            auto* info = reinterpret_cast<MinMaxInfo*>(lp);
            // lparam points to the sender's structure, and the minimum sizes are written into it
            // as the answer.
            info->min_track_width = min_width;
            info->min_track_height = min_height;
            return 0;
        }
        default: return default_window_proc(w, m, wp, lp);
        }
    }

    // Starts the driver, registers the class once and opens a visible window of that client size.
    static WindowHandle open(int width = 120, int height = 80, const std::string& title = "test") {
        test_start();
        // Cleared before the window is created, so the messages of its creation are in the log
        // when open returns. Tests that count later ones clear it again.
        messages.clear();
        paint = nullptr;
        erase_handled = true;
        min_width = min_height = 0;
        // A static local is set once per process, so later calls do not register the class a
        // second time.
        static const bool registered = register_window_class({"TestRecording", &procedure, 0, true});
        (void)registered;
        WindowHandle w = create_window("TestRecording", title, WINDOW_OVERLAPPED | WINDOW_VISIBLE, 10, 10, width,
                                       height, nullptr, 0);
        // Handles what is already waiting, so the caller gets a window that has settled.
        test_pump();
        return w;
    }

    static std::vector<unsigned> message_ids(WindowHandle w) {
        std::vector<unsigned> ids;
        for (const RecordedMessage& r : messages)
            if (r.window == w) ids.push_back(r.message);
        return ids;
    }

    static int count(WindowHandle w, unsigned message) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const RecordedMessage& r : messages) n += r.window == w && r.message == message;
        return n;
    }
};
