/*
 * Counts references atomically and deletes the object when release takes away the last one. It
 * also numbers the objects, counts the live ones and keeps an optional shared flag that tells its
 * holders whether the object is still there.
 */
#include "platform/engine/base/Ref.h"

#include <cassert>
#include <typeinfo>

#include "platform/engine/base/AutoreleasePool.h"

namespace engine {
namespace {

std::atomic<uint32_t> lastObjectId{0};
std::atomic<size_t> liveObjects{0};

// The count that an object carries through its destructors, so that holding it there cannot destroy it twice.
constexpr unsigned dyingCount = 1U << 30;

}  // namespace

Ref::Ref() : objectId_(++lastObjectId) {
    ++liveObjects;
}

Ref::~Ref() {
    // An object on the stack gets here without a last release, so the flag is cleared here too.
    if (liveness_) *liveness_ = false;
    --liveObjects;
}

std::string Ref::classID() const {
    return typeid(const Ref*).name();
}

bool Ref::isKindOfClassID(std::string_view id) const {
    return id == typeid(Ref*).name();
}

std::string Ref::className() const {
    return "Ref";
}

bool Ref::isKindOfClassName(std::string_view name) const {
    return name == typeid(Ref*).name();
}

void Ref::retain() const {
    referenceCount_.fetch_add(1, std::memory_order_relaxed);
}

void Ref::release() const {
    assert(referenceCount_ > 0);
    if (referenceCount_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    referenceCount_.store(dyingCount, std::memory_order_relaxed);
    // Cleared before the destructors run, so that holders of the flag already take the object for
    // gone.
    if (liveness_) *liveness_ = false;
    delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

unsigned Ref::getReferenceCount() const {
    const unsigned count = referenceCount_;
    return count >= dyingCount ? 0 : count;
}

size_t Ref::liveCount() {
    return liveObjects;
}

// The flag is made on first request; if that comes during destruction, it starts out false.
const Ref::Liveness& Ref::liveness() const {
    if (!liveness_) liveness_ = std::make_shared<std::atomic<bool>>(getReferenceCount() > 0);
    return liveness_;
}

}  // namespace engine
