/*
 * Keeps plain pointers in a vector and pairs a filled slot with one retain, which is given back
 * when the slot is emptied or overwritten. setUncounted, and removeAt without release, leave that
 * balance to the caller.
 */
#include "platform/engine/base/ObjectArray.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr long defaultCapacity = 7;

}  // namespace

ObjectArray::ObjectArray(long capacity) {
    slots_.reserve(capacity > 0 ? capacity : defaultCapacity);
}

ObjectArray::~ObjectArray() {
    removeAll();
}

long ObjectArray::indexOf(const Ref* object) const {
    const auto found = std::ranges::find(slots_, object);
    return found == slots_.end() ? notFound : found - slots_.begin();
}

void ObjectArray::insert(Ref* object, long index) {
    if (!object || index < 0 || index > count()) return;
    // Doubling needs a capacity above 0, which the constructor and shrink both ensure.
    if (count() == capacity()) slots_.reserve(2 * capacity());
    slots_.insert(slots_.begin() + index, object);
    object->retain();
}

void ObjectArray::set(Ref* object, long index) {
    if (!object || !holds(index)) return;
    // Retaining first keeps the object alive when it already sits in this slot and the slot has
    // its only reference.
    object->retain();
    std::exchange(slots_[index], object)->release();
}

void ObjectArray::setUncounted(Ref* object, long index) {
    if (object && holds(index)) slots_[index] = object;
}

void ObjectArray::removeAt(long index, bool release) {
    if (!holds(index)) return;
    const Ref* removed = slots_[index];
    slots_.erase(slots_.begin() + index);
    if (release) removed->release();
}

void ObjectArray::fastRemoveAt(long index) {
    if (!holds(index)) return;
    // From the end it leaves without shifting the others, at the price of their order.
    swap(index, count() - 1);
    removeAt(count() - 1);
}

// The count is read anew on each pass, since a destructor may change the array.
void ObjectArray::removeAll() {
    while (!slots_.empty()) removeAt(count() - 1);
}

void ObjectArray::swap(long first, long second) {
    if (holds(first) && holds(second)) std::swap(slots_[first], slots_[second]);
}

void ObjectArray::shrink() {
    slots_.shrink_to_fit();
    slots_.reserve(1);
}

}  // namespace engine
