#pragma once

#include <jni.h>

#include "qorvex/runtime/events/QXEventDispatcher.h"

namespace qorvex {

/// The event queue of this platform, which also carries `java.lang.Runnable`s.
class QXEventDispatcher_android : public QXEventDispatcher {
public:
    ~QXEventDispatcher_android() override;

    using QXEventDispatcher::queueRunnableLocked;
    /// Runs it at once on the thread that `tagGLThread` marked, and queues it from any other. The caller keeps its
    /// reference.
    void queueRunnableLocked(jobject runnable);

protected:
    void processUncommonEvent(QXEventObject* event) override;
};

}  // namespace qorvex
