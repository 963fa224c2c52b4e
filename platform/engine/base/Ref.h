#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The base of every reference-counted object. It starts with one reference, which its maker owns, and its last
/// release destroys it. Counting is atomic, because Java threads make and release objects too.
///
/// A copy is a new object, with a count and an id of its own. An object may live on the stack while nobody keeps it.
class Ref {
public:
    /// The type name of a pointer to the const class. It never passes `isKindOfClassID`.
    virtual std::string classID() const;
    /// True when `id` is the type name of a plain pointer to this class or to an ancestor.
    virtual bool isKindOfClassID(std::string_view id) const;
    virtual std::string className() const;
    /// True for the name of the most derived class only, not for an ancestor's.
    virtual bool isKindOfClassName(std::string_view name) const;

    virtual ~Ref();

    void retain() const;
    void release() const;

    /// Hands one release to the pool, which drains at the end of the frame. For the rendering thread only.
    virtual Ref* autorelease();

    /// 0 while the object is being destroyed.
    unsigned getReferenceCount() const;

    /// Unique in the process; the first object has 1.
    uint32_t getObjectId() const { return objectId_; }

    /// How many objects exist now.
    static size_t liveCount();

protected:
    Ref();
    Ref(const Ref&) : Ref() {}
    Ref& operator=(const Ref&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment): copies nothing

private:
    template <class T>
    friend class WeakRef;

    using Liveness = std::shared_ptr<std::atomic<bool>>;
    const Liveness& liveness() const;

    mutable std::atomic<unsigned> referenceCount_{1};
    const uint32_t objectId_;
    mutable Liveness liveness_;
};

/// The second base of objects that can be copied.
class Clonable {
public:
    /// An autoreleased copy.
    virtual Clonable* clone() const = 0;
    virtual ~Clonable() = default;
};

/// `autorelease()` that keeps the pointer's type and lets null through.
template <class T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

}  // namespace engine
