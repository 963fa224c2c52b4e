#include "tests/support/BusyProcessor.h"

#include <sys/types.h>

#include <cstdlib>
#include <filesystem>

namespace support {
namespace {

/// Every thread of this process, by the ids that the scheduler knows them by.
std::vector<pid_t> threads() {
    std::vector<pid_t> ids;
    std::error_code unreadable;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", unreadable)) {
        ids.push_back(static_cast<pid_t>(std::atoi(entry.path().filename().c_str())));
    }
    return ids;
}

/// A thread that ended meanwhile is no longer there to move.
void moveAll(const cpu_set_t& processors) {
    for (const pid_t thread : threads()) sched_setaffinity(thread, sizeof processors, &processors);
}

}  // namespace

BusyProcessor::BusyProcessor(int loops) {
    if (sched_getaffinity(0, sizeof allowed_, &allowed_) != 0) return;
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &allowed_)) ++first;
    if (first == CPU_SETSIZE) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    // This thread first, so that the loops that it starts begin on that processor.
    if (sched_setaffinity(0, sizeof one, &one) != 0) return;
    available_ = true;
    moveAll(one);
    for (int loop = 0; loop < loops; ++loop) {
        loops_.emplace_back([this] {
            while (!stopped_.load(std::memory_order_relaxed)) {
            }
        });
    }
}

BusyProcessor::~BusyProcessor() {
    stopped_ = true;
    for (auto& loop : loops_) loop.join();
    if (available_) moveAll(allowed_);
}

}  // namespace support
