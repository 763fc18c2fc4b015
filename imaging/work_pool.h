#pragma once
// A few worker threads that run independent tasks (one image each, say) while the caller takes
// the results strictly in the order it gave the tasks, so that what it writes never depends on
// how the work was shared.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// One worker per core, at least one.
unsigned work_pool_cores();

class WorkPool {
public:
    // `worker` tells which of the pool's workers runs the task (0 .. workers() - 1, or 0 when the
    // caller runs it), so that each can keep a workspace of its own. Tasks must not throw.
    using Task = std::function<void(unsigned worker)>;

    // Starts `threads` workers; 0 or 1 starts none and the caller runs each task in wait(). A
    // thread the system refuses leaves the pool with fewer workers, never with none that work.
    explicit WorkPool(unsigned threads);
    // Tasks not yet started are dropped; running ones are finished first.
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    unsigned workers() const { return static_cast<unsigned>(threads_.size()); }
    // Queues a task and returns its ticket: 0 for the first task, then 1, 2, ...
    size_t submit(Task task);
    // Returns once the task of `ticket` has run. Without workers the caller runs the queued
    // tasks up to that one itself, in order.
    void wait(size_t ticket);

private:
    void work(unsigned worker);
    bool has_run(size_t ticket) const;

    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<Task> queue_;
    size_t submitted_ = 0;
    size_t started_ = 0;                 // tickets below this one have left the queue
    std::vector<bool> finished_flags_;   // per ticket
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
