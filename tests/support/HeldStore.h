#pragma once

#include "platform/engine/jni/JavaMethod.h"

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

}  // namespace support
