// Timers by (window, id, period) on the layer's clock.
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/core/clock_control.h"
#include "platform/qt/timers.h"
#include "platform/qt/window_record.h"

namespace {

// A timer may be killed from its own MSG_TIMER, inside the toolkit timer's signal: it goes
// after the signal returns.
struct DeleteLater {
    void operator()(QTimer* timer) const {
        timer->stop();
        timer->deleteLater();
    }
};

struct TimerRecord {
    PlatformWindow* window = nullptr;
    unsigned id = 0;
    unsigned period = 0;
    uint32_t next_due = 0;
    std::unique_ptr<QTimer, DeleteLater> qt;
};

std::vector<std::unique_ptr<TimerRecord>> g_timers;

TimerRecord* find(PlatformWindow* window, unsigned id) {
    for (auto& t : g_timers)
        if (t->window == window && t->id == id) return t.get();
    return nullptr;
}

void fire(PlatformWindow* window, unsigned id) { send_message(window, MSG_TIMER, id, 0); }

void arm(TimerRecord& t) {
    t.next_due = clock_milliseconds() + t.period;
    if (clock_is_manual()) {
        t.qt.reset();
        return;
    }
    if (!t.qt) {
        t.qt.reset(new QTimer);
        PlatformWindow* window = t.window;
        const unsigned id = t.id;
        QObject::connect(t.qt.get(), &QTimer::timeout, [window, id] { fire(window, id); });
    }
    t.qt->start(int(t.period));
}

}   // namespace

bool set_timer(WindowHandle window, unsigned id, unsigned period_ms) {
    if (!window_record_alive(window)) return false;
    TimerRecord* t = find(window, id);
    if (!t) {
        g_timers.push_back(std::make_unique<TimerRecord>());
        t = g_timers.back().get();
        t->window = window;
        t->id = id;
    }
    // The shortest period a timer keeps; a zero period would fire without end.
    t->period = std::max(period_ms, 10u);
    arm(*t);
    return true;
}

bool kill_timer(WindowHandle window, unsigned id) {
    const auto it = std::find_if(g_timers.begin(), g_timers.end(),
                                 [&](const auto& t) { return t->window == window && t->id == id; });
    if (it == g_timers.end()) return false;
    g_timers.erase(it);
    return true;
}

void timers_forget_window(PlatformWindow* window) {
    std::erase_if(g_timers, [window](const auto& t) { return t->window == window; });
}

void timers_rearm() {
    for (auto& t : g_timers) arm(*t);
}

void timers_advance_to(uint32_t target_ms) {
    while (true) {
        TimerRecord* due = nullptr;
        for (auto& t : g_timers)
            if (int32_t(t->next_due - target_ms) <= 0 && (!due || int32_t(t->next_due - due->next_due) < 0))
                due = t.get();
        if (!due) break;
        clock_set_manual(true, due->next_due);
        due->next_due += due->period;
        // The procedure may kill or reset timers; the record is looked up again next turn.
        fire(due->window, due->id);
    }
    clock_set_manual(true, target_ms);
}
