/*
 * Runs the callback on the calling thread, settles a promise with its result, and keeps a copy of
 * the future for later callers.
 */
#include "platform/firebase/ModuleInitializer.h"

namespace firebase {

Future<void> ModuleInitializer::Initialize(App* app, void* context, Callback callback) {
    const Promise<void> promise;
    if (const InitResult result = callback(app, context); result == InitResult::Success) {
        promise.succeed();
    } else {
        promise.fail(static_cast<int>(result), "the module did not start");
    }
    return lastResult_ = promise.future();
}

}  // namespace firebase
