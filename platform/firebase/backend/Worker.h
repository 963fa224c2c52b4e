#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace firebase {

/// The SDK's own thread, which the first task starts. It needs no frame loop.
class Worker {
public:
    /// Tasks run one at a time, in the order of the calls. Any thread may call.
    static void post(std::function<void()> task);

private:
    Worker();

    std::function<void()> nextTask();

    std::mutex mutex_;
    std::condition_variable hasTask_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace firebase
