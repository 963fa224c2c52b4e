/*
 * Answers from the machine's clocks until set or advance stores a stopped pair of times, which
 * both readers return from then on.
 */
#include "platform/engine/base/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {

std::atomic<bool> stopped{false};
std::atomic<double> stoppedDate{0};
std::atomic<double> stoppedMonotonic{0};

template <class MachineClock>
double read() {
    return std::chrono::duration<double>(MachineClock::now().time_since_epoch()).count();
}

}  // namespace

double Clock::now() {
    return stopped ? stoppedDate.load() : read<std::chrono::system_clock>();
}

double Clock::monotonic() {
    return stopped ? stoppedMonotonic.load() : read<std::chrono::steady_clock>();
}

void Clock::set(double secondsSince1970) {
    stoppedMonotonic = monotonic();
    stoppedDate = secondsSince1970;
    // This goes last, so a reader that sees it set also finds both stored times.
    stopped = true;
}

void Clock::advance(double seconds) {
    set(now() + seconds);
    // set has frozen the monotonic time where it was, so the step is added here.
    stoppedMonotonic += seconds;
}

}  // namespace engine
