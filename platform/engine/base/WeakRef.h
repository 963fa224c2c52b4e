#pragma once

#include "platform/engine/base/RefPtr.h"

namespace engine {

/// What a late callback captures: it does not keep the object alive, and knows when it has gone.
/// Any thread may copy or drop one; making and locking one is for the thread that uses the object.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : object_(object), alive_(object ? static_cast<const Ref*>(object)->liveness() : nullptr) {}
    WeakRef(const RefPtr<T>& object) : WeakRef(object.get()) {}

    /// Null from the moment of the object's last release.
    RefPtr<T> lock() const { return expired() ? nullptr : object_; }

    bool expired() const { return !alive_ || !*alive_; }

private:
    T* object_ = nullptr;
    Ref::Liveness alive_;
};

}  // namespace engine
