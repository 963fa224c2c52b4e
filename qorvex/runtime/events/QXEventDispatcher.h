#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "qorvex/foundation/QXObject.h"
#include "qorvex/runtime/events/QXEventType.h"

namespace qorvex {

class QXRunnable;

/// Guards the event queue.
extern std::recursive_mutex gMutex;
/// For code that waits on a condition; the framework itself never takes it.
extern std::recursive_mutex gCondMutex;

/// One place in the queue. It owns a reference to `object`: a `Ref`, a `QXRunnable` or a global Java reference,
/// according to `kind`.
struct QXEventObject {
    QXEventType kind = QXEventType::Object;
    void* object = nullptr;
};

/// The queue that carries work from any thread to the rendering thread, which drains it at the end of each frame, in
/// the order of posting. Work that is posted during a drain waits for the next one.
class QXEventDispatcher : public QXObject {
    QX_CLASS(QXEventDispatcher, QXObject)

public:
    /// The one queue that the frame loop drains. Launch makes it.
    static QXEventDispatcher* Instance();
    /// Null before launch.
    static QXEventDispatcher* InstanceNoCreate();

    /// Runs `work` on the rendering thread at the end of the frame; before launch it is dropped. Any thread may call
    /// it.
    static void post(std::function<void()> work);

    QXEventDispatcher() = default;
    QXEventDispatcher(const QXEventDispatcher&) = delete;
    QXEventDispatcher& operator=(const QXEventDispatcher&) = delete;
    /// Drops what is still queued without running it.
    ~QXEventDispatcher() override;

    // Any thread may post. The queue takes over the caller's reference, so make the object with `New()`.

    void queueRunnableLocked(QXRunnable* runnable);
    void queueEventLocked(QXEventType kind, void* object);
    /// A cleared record from the pool, or a new one. The caller owns it.
    QXEventObject* popEvent();
    /// Waits for any post that is under way.
    void removeAllHandlersLocked();

    // For the rendering thread.

    void processEventsLocked();
    /// Runs the record's work and pools the record.
    void processEvent(QXEventObject* event);
    /// Drops a runnable without running it, and leaves the record empty.
    void recycleEvent(QXEventObject* event);
    /// The same, and pools the record.
    void poolEvent(QXEventObject* event);
    /// The same for each record, and frees them.
    void releaseEvents(std::vector<QXEventObject*>& events);

    /// Only stored; the queue runs regardless.
    void setDispatchEvent(bool dispatches) { dispatchEvent_ = dispatches; }
    bool getDispatchEvent() const { return dispatchEvent_; }

protected:
    /// Runs a record that is neither an object nor a native runnable.
    virtual void processUncommonEvent(QXEventObject*) {}

    /// Stops being the shared queue, if this is it.
    void resignShared();

private:
    std::vector<QXEventObject*> processing_;
    std::vector<QXEventObject*> pending_;
    std::vector<QXEventObject*> pool_;
    bool dispatchEvent_ = true;
};

}  // namespace qorvex
