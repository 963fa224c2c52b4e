#include "qorvex/runtime/events/QXEventDispatcher_android.h"

#include "platform/engine/jni/JavaEnvironment.h"
#include "qorvex/foundation/QXGlobals.h"

namespace qorvex {
namespace {

void runJavaRunnable(jobject runnable) {
    if (!g_mid_Runnable_run) return;
    jni::env()->CallVoidMethod(runnable, g_mid_Runnable_run);
    jni::clearException("Runnable.run");
}

}  // namespace

QXEventDispatcher_android::~QXEventDispatcher_android() {
    resignShared();
}

void QXEventDispatcher_android::queueRunnableLocked(jobject runnable) {
    if (!runnable) return;
    if (isGLThread()) return runJavaRunnable(runnable);
    queueEventLocked(QXEventType::JavaRunnable, jni::env()->NewGlobalRef(runnable));
}

void QXEventDispatcher_android::processUncommonEvent(QXEventObject* event) {
    if (event->kind == QXEventType::JavaRunnable) runJavaRunnable(static_cast<jobject>(event->object));
}

}  // namespace qorvex
