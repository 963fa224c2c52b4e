/*
 * Posting queues a task under the mutex and signals; one detached thread sleeps until the queue
 * fills, then takes the front task.
 */
#include "platform/firebase/backend/Worker.h"

#include <thread>

namespace firebase {

Worker::Worker() {
    std::thread([this] {
        while (true) nextTask()();
    }).detach();
}

void Worker::post(std::function<void()> task) {
    // Never destroyed: its thread outlives static destructors.
    static auto* const worker = new Worker;

    const std::lock_guard lock(worker->mutex_);
    worker->tasks_.push_back(std::move(task));
    worker->hasTask_.notify_one();
}

// The lock ends with this call, before the task runs, so a task may itself post without deadlock.
std::function<void()> Worker::nextTask() {
    std::unique_lock lock(mutex_);
    hasTask_.wait(lock, [this] { return !tasks_.empty(); });
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
}

}  // namespace firebase
