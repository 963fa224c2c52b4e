#pragma once

#include <jni.h>

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/jni/JavaEnvironment.h"

namespace engine::jni {

/// Owns a local reference. The rendering thread never returns to Java, so nothing else would free it.
/// It converts to the plain reference, which is valid only while this lives.
template <class T = jobject>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(std::nullptr_t) {}
    explicit LocalRef(T reference) : reference_(reference) {}
    LocalRef(LocalRef&& other) noexcept : reference_(other.release()) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U, T>>>
    LocalRef(LocalRef<U>&& other) : reference_(other.release()) {}

    LocalRef& operator=(LocalRef other) noexcept {
        std::swap(reference_, other.reference_);
        return *this;
    }

    ~LocalRef() {
        if (reference_) env()->DeleteLocalRef(reference_);
    }

    T get() const { return reference_; }
    operator T() const { return reference_; }

    /// Gives the reference up, as a native function does with its result.
    T release() { return std::exchange(reference_, nullptr); }

private:
    T reference_ = nullptr;
};

/// Keeps a Java object across calls and threads. Copies share one global reference, so a callback may capture one.
class GlobalRef {
public:
    GlobalRef() = default;
    /// Leaves `object`, which may be null, to its owner.
    GlobalRef(jobject object);

    template <class T>
    GlobalRef(const LocalRef<T>& object) : GlobalRef(object.get()) {}

    jobject get() const { return reference_.get(); }
    operator jobject() const { return get(); }

    void reset() { reference_.reset(); }

private:
    std::shared_ptr<std::remove_pointer_t<jobject>> reference_;
};

}  // namespace engine::jni
