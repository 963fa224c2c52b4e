#include "qorvex/runtime/events/QXEventDispatcher.h"

#include "platform/engine/jni/JavaEnvironment.h"
#include "qorvex/foundation/QXRunnable.h"
#include "qorvex/runtime/events/QXEventDispatcher_android.h"

namespace qorvex {

std::recursive_mutex gMutex;
std::recursive_mutex gCondMutex;

namespace {

std::atomic<QXEventDispatcher*> gEventDispatcher = nullptr;

class FunctionRunnable : public QXRunnable {
public:
    explicit FunctionRunnable(std::function<void()> work) : work_(std::move(work)) {}

    void run() override { work_(); }

private:
    std::function<void()> work_;
};

}  // namespace

QXEventDispatcher* QXEventDispatcher::Instance() {
    const std::lock_guard lock(gMutex);
    if (!gEventDispatcher) gEventDispatcher = new QXEventDispatcher_android;
    return gEventDispatcher;
}

QXEventDispatcher* QXEventDispatcher::InstanceNoCreate() {
    return gEventDispatcher;
}

void QXEventDispatcher::post(std::function<void()> work) {
    if (auto* queue = InstanceNoCreate(); queue && work)
        queue->queueRunnableLocked(new FunctionRunnable(std::move(work)));
}

QXEventDispatcher::~QXEventDispatcher() {
    removeAllHandlersLocked();
    for (auto* events : {&processing_, &pending_, &pool_}) releaseEvents(*events);
}

void QXEventDispatcher::queueRunnableLocked(QXRunnable* runnable) {
    queueEventLocked(QXEventType::Runnable, runnable);
}

void QXEventDispatcher::queueEventLocked(QXEventType kind, void* object) {
    const std::lock_guard lock(gMutex);
    QXEventObject* event = popEvent();
    *event = {kind, object};
    pending_.push_back(event);
}

QXEventObject* QXEventDispatcher::popEvent() {
    const std::lock_guard lock(gMutex);
    if (pool_.empty()) return new QXEventObject;
    QXEventObject* event = pool_.back();
    pool_.pop_back();
    *event = {};
    return event;
}

void QXEventDispatcher::removeAllHandlersLocked() {
    const std::lock_guard lock(gMutex);
}

void QXEventDispatcher::processEventsLocked() {
    {
        const std::lock_guard lock(gMutex);
        processing_.swap(pending_);
    }
    for (QXEventObject* event : processing_) processEvent(event);
    processing_.clear();
}

void QXEventDispatcher::processEvent(QXEventObject* event) {
    if (!event) return;
    if (event->object) {
        switch (event->kind) {
        case QXEventType::Object: static_cast<Ref*>(event->object)->release(); break;
        case QXEventType::Runnable: static_cast<QXRunnable*>(event->object)->run(); break;
        default: processUncommonEvent(event); break;
        }
    }
    poolEvent(event);
}

void QXEventDispatcher::recycleEvent(QXEventObject* event) {
    void* object = event ? std::exchange(event->object, nullptr) : nullptr;
    if (!object) return;
    if (event->kind == QXEventType::Runnable) static_cast<QXRunnable*>(object)->release();
    if (event->kind == QXEventType::JavaRunnable) jni::env()->DeleteGlobalRef(static_cast<jobject>(object));
}

void QXEventDispatcher::poolEvent(QXEventObject* event) {
    if (!event) return;
    recycleEvent(event);
    const std::lock_guard lock(gMutex);
    pool_.push_back(event);
}

void QXEventDispatcher::releaseEvents(std::vector<QXEventObject*>& events) {
    for (QXEventObject* event : std::exchange(events, {})) {
        recycleEvent(event);
        delete event;
    }
}

void QXEventDispatcher::resignShared() {
    QXEventDispatcher* self = this;
    gEventDispatcher.compare_exchange_strong(self, nullptr);
}

}  // namespace qorvex
