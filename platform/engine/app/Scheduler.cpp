#include "platform/engine/app/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/base/Clock.h"

namespace engine {
namespace {

constexpr std::string_view updateKey = "engine::Scheduler::update";

// Frame times are rounded, so their sum can fall just short of an interval that is a whole number of frames.
constexpr double tolerance = 1e-5;

}  // namespace

struct Scheduler::Timer {
    const void* target;
    std::string key;
    std::shared_ptr<Callback> callback;  // shared with a call in progress, which may replace it
    Timing timing;                       // the delay and the repeats that remain
    double scheduledAt;
    bool hasBegun = false;
    double waited = 0;
    double sinceLastCall = 0;
};

void Scheduler::schedule(const void* target, std::string_view key, Callback callback, const Timing& timing) {
    if (!callback) return;
    auto shared = std::make_shared<Callback>(std::move(callback));
    if (Timer* timer = find(target, key)) {
        timer->callback.swap(shared);
        timer->timing.interval = timing.interval;
        return;
    }
    const auto timer = std::make_shared<Timer>(Timer{target, std::string(key), shared, timing, Clock::monotonic()});
    timersByTarget_[target].push_back(timer);
    order_.push_back(timer);
}

bool Scheduler::isScheduled(const void* target, std::string_view key) const {
    return find(target, key) != nullptr;
}

void Scheduler::unschedule(const void* target, std::string_view key) {
    const auto found = timersByTarget_.find(target);
    if (found == timersByTarget_.end()) return;
    Timers& timers = found->second;
    const auto timer = std::ranges::find_if(timers, [key](const auto& each) { return each->key == key; });
    if (timer == timers.end()) return;

    // Released last: what a dying callback has captured may come back here.
    const std::shared_ptr<Timer> held = *timer;
    timers.erase(timer);
    if (timers.empty()) timersByTarget_.erase(found);
}

void Scheduler::unscheduleAll(const void* target) {
    // Taken out of the table before they die, for the same reason.
    const auto timers = timersByTarget_.extract(target);
}

void Scheduler::scheduleUpdate(const void* target, Callback callback, bool paused) {
    schedule(target, updateKey, std::move(callback), {.paused = paused});
}

void Scheduler::unscheduleUpdate(const void* target) {
    unschedule(target, updateKey);
}

void Scheduler::pauseTarget(const void* target) {
    setPaused(target, true);
}

void Scheduler::resumeTarget(const void* target) {
    setPaused(target, false);
}

void Scheduler::setPaused(const void* target, bool paused) {
    const auto found = timersByTarget_.find(target);
    if (found == timersByTarget_.end()) return;
    for (const auto& timer : found->second) timer->timing.paused = paused;
}

Scheduler::Timer* Scheduler::find(const void* target, std::string_view key) const {
    const auto found = timersByTarget_.find(target);
    if (found == timersByTarget_.end()) return nullptr;
    const auto timer = std::ranges::find_if(found->second, [key](const auto& each) { return each->key == key; });
    return timer != found->second.end() ? timer->get() : nullptr;
}

void Scheduler::performOnRenderingThread(std::function<void()> task) {
    if (!task) return;
    const std::lock_guard lock(tasksMutex_);
    tasks_.push_back(std::move(task));
}

void Scheduler::update(float seconds) {
    const double now = Clock::monotonic();
    // By index, because callbacks append; what they append waits for the next update.
    for (size_t index = 0, end = order_.size(); index < end; ++index) {
        if (const auto timer = order_[index].lock()) advance(*timer, seconds, now);
    }
    std::erase_if(order_, [](const auto& timer) { return timer.expired(); });
    runTasks();
}

void Scheduler::advance(Timer& timer, float seconds, double now) {
    Timing& timing = timer.timing;
    if (timing.paused) return;
    if (!std::exchange(timer.hasBegun, true)) seconds = std::min(seconds, static_cast<float>(now - timer.scheduledAt));
    timer.waited += seconds;
    timer.sinceLastCall += seconds;

    const double overdue = timer.waited - (timing.delay > 0 ? timing.delay : timing.interval);
    if (overdue < -tolerance) return;
    // Carrying the remainder keeps the beat; calls that a long frame missed are not made up for.
    timer.waited = timing.interval > 0 ? std::fmod(overdue, timing.interval) : 0;
    timing.delay = 0;

    // Gone before its last call, so that the callback can schedule the key again.
    if (timing.repeat == 0) {
        unschedule(timer.target, timer.key);
    } else if (timing.repeat < repeatForever) {
        --timing.repeat;
    }
    const std::shared_ptr<Callback> callback = timer.callback;
    (*callback)(static_cast<float>(std::exchange(timer.sinceLastCall, 0)));
}

void Scheduler::runTasks() {
    std::vector<std::function<void()>> tasks;
    {
        const std::lock_guard lock(tasksMutex_);
        tasks.swap(tasks_);
    }
    for (const auto& task : tasks) task();
}

}  // namespace engine
