#pragma once

#include <new>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/RefPtr.h"
#include "platform/engine/base/WeakRef.h"

/// The kind test, and `Super` as a name for the primary base. For a class whose `New()` is not a plain allocation.
#define QX_KIND(Class, Base)                                              \
public:                                                                   \
    using Super = Base;                                                   \
    std::string classID() const override {                                \
        return typeid(const Class*).name();                               \
    }                                                                     \
    bool isKindOfClassID(std::string_view id) const override {            \
        return id == typeid(Class*).name() || Super::isKindOfClassID(id); \
    }                                                                     \
    std::string className() const override {                              \
        return #Class;                                                    \
    }                                                                     \
    bool isKindOfClassName(std::string_view name) const override {        \
        return name == className() || Super::isKindOfClassName(name);     \
    }

/// The kind test with `New()`, whose caller owns the one reference, and `Create()`, which autoreleases it.
#define QX_CLASS(Class, Base)                 \
    QX_KIND(Class, Base)                      \
    static Class* New() {                     \
        return new (std::nothrow) Class;      \
    }                                         \
    static Class* Create() {                  \
        return ::engine::autoreleased(New()); \
    }

/// `Instance()`: made by the first call, on any thread, and never destroyed. Set-up that itself needs `Instance()`
/// cannot go in the constructor; it goes in a public `instanceDidCreate()`, and the class is then for one thread.
#define QX_SINGLETON(Class)                       \
public:                                           \
    static Class* Instance() {                    \
        return ::qorvex::sharedInstance<Class>(); \
    }

namespace qorvex {

using namespace engine;

template <class T>
T* sharedInstance() {
    static T* const instance = new T;
    if constexpr (requires { instance->instanceDidCreate(); }) {
        static bool isSetUp = false;
        if (!std::exchange(isSetUp, true)) instance->instanceDidCreate();
    }
    return instance;
}

/// Whether `object` is a `T` or derives from one; false for null.
template <class T>
bool isKindOf(const Ref* object) {
    return object && object->isKindOfClassID(typeid(T*).name());
}

/// `object` as a `T`, or null when it is null or of another kind.
template <class T>
T* kindCast(Ref* object) {
    return isKindOf<T>(object) ? static_cast<T*>(object) : nullptr;
}

template <class T>
const T* kindCast(const Ref* object) {
    return isKindOf<T>(object) ? static_cast<const T*>(object) : nullptr;
}

}  // namespace qorvex
