#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/engine/base/Ref.h"

namespace engine {

/// Holds one reference to an object, and converts to and from a plain pointer. `T` has to be complete only where a
/// plain pointer goes in, so a header may hold a `RefPtr` to a class that it only declares.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : RefPtr(object, object) {}
    RefPtr(const RefPtr& other) : RefPtr(other.object_, other.counted_) {}
    RefPtr(RefPtr&& other) noexcept { swap(other); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}

    ~RefPtr() {
        object_ = nullptr;
        if (const Ref* counted = std::exchange(counted_, nullptr)) counted->release();
    }

    /// The new object is in place before the old one is released, so the old one's destructor sees the new state.
    RefPtr& operator=(RefPtr other) noexcept {
        swap(other);
        return *this;
    }

    void reset() { *this = nullptr; }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }

    void swap(RefPtr& other) noexcept {
        std::swap(object_, other.object_);
        std::swap(counted_, other.counted_);
    }

private:
    RefPtr(T* object, const Ref* counted) : object_(object), counted_(counted) {
        if (counted_) counted_->retain();
    }

    T* object_ = nullptr;
    const Ref* counted_ = nullptr;
};

/// Takes over the reference that the caller owns, as after `New()`.
template <class T>
RefPtr<T> adopt(T* object) {
    RefPtr<T> holder(object);
    if (object) object->release();
    return holder;
}

/// A new object that only the result holds. It leaves the pool alone, so any thread may use it.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return adopt(new T(std::forward<Args>(args)...));
}

}  // namespace engine
