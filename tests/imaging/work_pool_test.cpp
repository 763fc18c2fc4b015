#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "imaging/work_pool.h"

namespace {

TEST(WorkPool, TicketsCountFromZeroAndEachResultIsReadyWhenWaitedFor) {
    for (unsigned threads : {0u, 1u, 2u, 5u}) {
        WorkPool pool(threads);
        EXPECT_EQ(pool.workers(), threads < 2 ? 0u : threads);
        std::vector<uint64_t> results(300, 0);
        std::vector<unsigned> workers(results.size(), ~0u);
        for (size_t i = 0; i < results.size(); ++i)
            EXPECT_EQ(pool.submit([&, i](unsigned worker) {
                uint64_t sum = 0;
                for (uint64_t k = 0; k <= i * 50; ++k) sum += k;
                results[i] = sum;
                workers[i] = worker;
            }),
                      i);
        for (size_t i = 0; i < results.size(); ++i) {
            pool.wait(i);
            EXPECT_EQ(results[i], uint64_t{i * 50} * (i * 50 + 1) / 2) << threads << " threads, task " << i;
            EXPECT_LT(workers[i], std::max(1u, pool.workers())) << threads << " threads, task " << i;
        }
    }
}

// Without workers the waiting thread runs the tasks, in order and only as far as it waits.
TEST(WorkPool, WithoutWorkersTasksRunInOrderOnlyWhenWaitedFor) {
    std::vector<int> order;
    {
        WorkPool pool(1);
        for (int i = 0; i < 4; ++i) pool.submit([&order, i](unsigned) { order.push_back(i); });
        EXPECT_TRUE(order.empty());
        pool.wait(1);
        EXPECT_EQ(order, (std::vector<int>{0, 1}));
        pool.wait(0);   // already run: nothing more happens
        EXPECT_EQ(order.size(), 2u);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1}));   // the pool went with two tasks never started
}

// A pool that goes away while tasks run lets them finish before it returns: what they use may
// go right after the pool.
TEST(WorkPool, LeavingWaitsForTheRunningTasks) {
    std::atomic<int> started{0}, finished{0};
    std::atomic<bool> release{false};
    {
        WorkPool pool(2);
        for (int i = 0; i < 50; ++i)
            pool.submit([&](unsigned) {
                ++started;
                while (!release) std::this_thread::yield();
                ++finished;
            });
        while (started < 2) std::this_thread::yield();
        release = true;
    }
    EXPECT_GE(started.load(), 2);
    EXPECT_EQ(started.load(), finished.load());
}

}   // namespace
