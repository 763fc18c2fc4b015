/*
 * Measures pieces of work in CPU seconds and prints two of them side by side. interleaved fills
 * one Timing per piece, in the order given, and report turns the medians and extremes of two such
 * Timings into throughputs and a ratio.
 */
#include "bench_timing.h"

#include <algorithm>
#include <cstdio>

double cpu_seconds(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Timing::median() const {
    // Sorts a copy, so the recorded runs keep their order; 1, 2, 3 and 10 give 2.5. At least one
    // run must have been recorded.
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double Timing::lowest() const { return *std::min_element(seconds.begin(), seconds.end()); }
double Timing::highest() const { return *std::max_element(seconds.begin(), seconds.end()); }

std::vector<Timing> interleaved(int repeats, const std::vector<TimedWork>& works) {
    std::vector<Timing> timings(works.size());
    for (const TimedWork& w : works) w.work();   // warm-up: first touches and lazy set-up
    for (int i = 0; i < repeats; ++i)
        for (size_t k = 0; k < works.size(); ++k) {
            // Start and end must come from the same clock, as only their difference means
            // anything.
            const double start = cpu_seconds(works[k].clock);
            works[k].work();
            timings[k].seconds.push_back(cpu_seconds(works[k].clock) - start);
        }
    return timings;
}

void report(const char* what, double megapixels, const Timing& ours, const char* reference, const Timing& theirs,
            double goal_ratio) {
    // A longer time is a lower rate, so highest() supplies the lower end of the printed range.
    const auto rate = [megapixels](double seconds) { return megapixels / seconds; };
    const double ratio = theirs.median() / ours.median();
    std::printf("%-46s %7.1f MPix/s (%6.1f-%6.1f) | %-36s %7.1f MPix/s (%6.1f-%6.1f) | ratio %.2fx", what,
                rate(ours.median()), rate(ours.highest()), rate(ours.lowest()), reference, rate(theirs.median()),
                rate(theirs.highest()), rate(theirs.lowest()), ratio);
    if (goal_ratio > 0)
        std::printf(", goal >= %.2fx %s\n", goal_ratio, ratio >= goal_ratio ? "met" : "NOT MET");
    else
        std::printf(", no goal\n");
}
