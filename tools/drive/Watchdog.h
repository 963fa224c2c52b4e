#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace drive {

/// Aborts the thread that made it when that has not called `feed` for too long, so that a hang ends like a crash: in
/// the sanitize build, with the stack of where it hung.
class Watchdog {
public:
    explicit Watchdog(std::chrono::milliseconds patience);

    void feed();

private:
    std::mutex mutex_;
    std::condition_variable_any stopped_;
    bool wasFed_ = false;
    std::jthread thread_;
};

}  // namespace drive
