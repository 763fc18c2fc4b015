#pragma once
// Timing for the imaging benchmarks: our code and its reference run alternately in the same
// process, so a busy moment of the shared machine falls on both, and each figure is the median of
// the runs with the lowest and highest beside it.
#include <ctime>
#include <functional>
#include <vector>

// CPU time of the calling thread: other processes waiting for the same cores do not count. Work
// spread over threads by a library (Qt's scaler) needs the process's CPU time instead.
double cpu_seconds(clockid_t clock = CLOCK_THREAD_CPUTIME_ID);

struct Timing {
    std::vector<double> seconds;
    double median() const;
    double lowest() const;
    double highest() const;
};

struct TimedWork {
    std::function<void()> work;
    clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
};

// Runs each piece of work `repeats` times, one after the other in turn.
std::vector<Timing> interleaved(int repeats, const std::vector<TimedWork>& works);

// One line: our throughput, the reference's, the ratio of the medians (reference time / ours,
// above 1: we are faster) and the goal for that ratio (none when it is 0).
void report(const char* what, double megapixels, const Timing& ours, const char* reference, const Timing& theirs,
            double goal_ratio);
