/*
 * Runs queued tasks on worker threads, with one mutex guarding the queue, the counters and the
 * flag per ticket. submit() numbers a task as it joins the back of the queue, and whoever takes it
 * off the front counts it again with started_, so both numbers agree. Workers sleep on queued_ and
 * callers on finished_; without workers, wait() drains the queue itself.
 */
#include "imaging/work_pool.h"

#include <system_error>
#include <utility>

unsigned work_pool_cores() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores ? cores : 1;
}

WorkPool::WorkPool(unsigned threads) {
    if (threads < 2) return;   // one thread is the caller's own
    for (unsigned i = 0; i < threads; ++i) {
        try {
            threads_.emplace_back([this, i] { work(i); });
        } catch (const std::system_error&) {
            break;   // fewer workers; with none, wait() runs the tasks
        }
    }
}

WorkPool::~WorkPool() {
    {
        // Set under the mutex, so that a worker between checking stopping_ and falling asleep
        // cannot miss the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    queued_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

size_t WorkPool::submit(Task task) {
    size_t ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = submitted_++;
        queue_.push_back(std::move(task));
        finished_flags_.push_back(false);
    }
    queued_.notify_one();
    return ticket;
}

bool WorkPool::has_run(size_t ticket) const { return ticket < finished_flags_.size() && finished_flags_[ticket]; }

void WorkPool::wait(size_t ticket) {
    std::unique_lock lock(mutex_);
    if (threads_.empty()) {
        while (!has_run(ticket) && !queue_.empty()) {
            Task task = std::move(queue_.front());
            queue_.pop_front();
            const size_t running = started_++;
            lock.unlock();
            task(0);
            lock.lock();
            finished_flags_[running] = true;
        }
        return;
    }
    // A ticket not handed out yet ends the wait at once, as nothing queued would finish it.
    finished_.wait(lock, [&] { return has_run(ticket) || ticket >= submitted_; });
}

void WorkPool::work(unsigned worker) {
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Task task = std::move(queue_.front());
        queue_.pop_front();
        // Taken under the same lock as the pop: the third task submitted has ticket 2 and leaves
        // the queue when started_ is 2.
        const size_t running = started_++;
        lock.unlock();
        task(worker);
        lock.lock();
        finished_flags_[running] = true;
        // Wakes every waiter, since each may be waiting for a different ticket.
        finished_.notify_all();
    }
}
