#pragma once

#include <vector>

#include "platform/engine/base/Ref.h"

namespace engine {

/// A growable array that holds one reference for each of its slots. An element is unlinked before it is released, so
/// its destructor may use the array. Null objects and indexes out of range are ignored.
class ObjectArray {
public:
    static constexpr long notFound = -1;

    /// A capacity below 1 means 7. The capacity doubles whenever an insertion finds the array full.
    explicit ObjectArray(long capacity = 0);
    ObjectArray(const ObjectArray&) = delete;
    ObjectArray& operator=(const ObjectArray&) = delete;
    ~ObjectArray();

    long count() const { return static_cast<long>(slots_.size()); }
    long capacity() const { return static_cast<long>(slots_.capacity()); }
    Ref* const* begin() const { return slots_.data(); }
    Ref* const* end() const { return slots_.data() + slots_.size(); }

    /// Null for an index out of range.
    Ref* at(long index) const { return holds(index) ? slots_[index] : nullptr; }
    /// The first slot that holds this very object, or `notFound`.
    long indexOf(const Ref* object) const;

    void append(Ref* object) { insert(object, count()); }
    void insert(Ref* object, long index);
    void set(Ref* object, long index);
    /// Neither retains the new element nor releases the old one.
    void setUncounted(Ref* object, long index);

    /// Without `release` the slot's reference passes to the caller.
    void removeAt(long index, bool release = true);
    /// Moves the last element into the hole.
    void fastRemoveAt(long index);
    /// From the last to the first; the capacity stays.
    void removeAll();

    void swap(long first, long second);
    /// Trades elements and capacity with `other`.
    void swap(ObjectArray& other) { slots_.swap(other.slots_); }
    /// Lowers the capacity to the count, or to 1 when empty.
    void shrink();

private:
    bool holds(long index) const { return index >= 0 && index < count(); }

    std::vector<Ref*> slots_;
};

}  // namespace engine
