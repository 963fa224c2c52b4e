#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// Timed callbacks inside the frame loop, each known by a target and a key. A target is only an address: it is not
/// retained and need not be a node. All but `performOnRenderingThread` is for the rendering thread.
///
/// A callback may schedule and unschedule anything, itself included, and may free its target.
class Scheduler {
public:
    /// Takes the seconds since the timer last fired, or began.
    using Callback = std::function<void(float)>;

    static constexpr unsigned repeatForever = 4294967294;

    struct Timing {
        /// 0 is every frame. A timer fires at most once in a frame.
        float interval = 0;
        /// The calls after the first.
        unsigned repeat = repeatForever;
        /// When above 0, the wait for the first call, in place of the interval.
        float delay = 0;
        /// Waits for `resumeTarget`.
        bool paused = false;
    };

    /// The timer counts from now, and never fires inside this call. If the target already has this key, that timer
    /// takes the new callback and interval and keeps its progress.
    void schedule(const void* target, std::string_view key, Callback callback, const Timing& timing);
    bool isScheduled(const void* target, std::string_view key) const;
    void unschedule(const void* target, std::string_view key);
    /// Removes the per-frame callback too.
    void unscheduleAll(const void* target);

    /// The target's one per-frame callback, which needs no key.
    void scheduleUpdate(const void* target, Callback callback, bool paused = false);
    void unscheduleUpdate(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    /// Any thread may call this. The tasks run in order, after the timers of the next frame.
    void performOnRenderingThread(std::function<void()> task);

    /// One frame: the timers, in the order they were scheduled, and then the tasks handed over.
    void update(float seconds);

private:
    struct Timer;
    using Timers = std::vector<std::shared_ptr<Timer>>;

    Timer* find(const void* target, std::string_view key) const;
    void advance(Timer& timer, float seconds, double now);
    void setPaused(const void* target, bool paused);
    void runTasks();

    std::unordered_map<const void*, Timers> timersByTarget_;
    std::vector<std::weak_ptr<Timer>> order_;

    std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
