#pragma once

#include <chrono>
#include <future>
#include <memory>

#include "platform/engine/jni/JavaMethod.h"
#include "platform/firebase/backend/Worker.h"

namespace support {

/// While one lives, the store takes requests and answers none, as on a slow disk or under another process's lock.
class HeldStore {
public:
    HeldStore() { probe("holdWorker"); }
    /// Returns once the store has done what it was given meanwhile; its replies are then on their way.
    ~HeldStore() { probe("releaseAndAwaitWorker"); }

    HeldStore(const HeldStore&) = delete;
    HeldStore& operator=(const HeldStore&) = delete;

private:
    static void probe(const char* method) {
        engine::jni::Method::findStatic("com/qorvex/testing/BackendProbe", method, "()V").call();
    }
};

/// While one lives, the SDK's own thread does nothing, as on a slow disk; it lets go after a minute at the latest, so
/// that a test that fails meanwhile still ends.
class HeldNativeWorker {
public:
    HeldNativeWorker() {
        std::promise<void> isHeld;
        firebase::Worker::post([&isHeld, mayGo = mayGo_.get_future().share()] {
            isHeld.set_value();
            mayGo.wait_for(std::chrono::minutes(1));
        });
        isHeld.get_future().wait();
    }
    ~HeldNativeWorker() { mayGo_.set_value(); }

    HeldNativeWorker(const HeldNativeWorker&) = delete;
    HeldNativeWorker& operator=(const HeldNativeWorker&) = delete;

private:
    std::promise<void> mayGo_;
};

/// Returns once the SDK's own thread has done what it was given so far, such as the wipe that a start leaves to it.
inline void awaitNativeWorker() {
    const auto done = std::make_shared<std::promise<void>>();
    firebase::Worker::post([done] { done->set_value(); });
    done->get_future().wait_for(std::chrono::minutes(1));
}

}  // namespace support
