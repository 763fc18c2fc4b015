#pragma once
// The best of several timed runs, in milliseconds: the least disturbed by the rest of the machine.
#include <algorithm>
#include <chrono>

template <class Work>
double best_ms(int repeats, Work&& work) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}
