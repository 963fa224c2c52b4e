#pragma once

#include <sched.h>

#include <atomic>
#include <thread>
#include <vector>

namespace support {

/// A computer too busy to give this process more than a small part of one processor, however many it has: every
/// thread of the process, and each that it starts meanwhile, runs on one processor of those that it may use, beside
/// `loops` threads that only spin there, so that the scheduler, which shares a processor evenly among the threads
/// that want it, gives each at most one part in loops + 1 of it. It ends the loops, and lets every thread run where
/// it could before, when it goes away.
class BusyProcessor {
public:
    explicit BusyProcessor(int loops);
    ~BusyProcessor();
    BusyProcessor(const BusyProcessor&) = delete;
    BusyProcessor& operator=(const BusyProcessor&) = delete;

    /// False, with no loop started, where this process may not choose the processors of its threads.
    bool isAvailable() const { return available_; }

private:
    cpu_set_t allowed_{};
    bool available_ = false;
    std::atomic<bool> stopped_{false};
    std::vector<std::thread> loops_;
};

}  // namespace support
