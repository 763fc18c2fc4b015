#pragma once
// Whether a call waits on a FIFO it should have refused. A reader blocked in open() is what lets a
// writer's non-blocking open succeed, so a probe that manages one has found a blocked reader; its
// open and close also release that reader, and the test fails instead of hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

inline bool waits_on_fifo(const std::string& fifo, const std::function<void()>& call) {
    std::atomic<bool> done{false}, waited{false};
    std::thread probe([&] {
        // A call that does not wait is done long before the first try.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        while (!done) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                waited = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    call();
    done = true;
    probe.join();
    return waited;
}
