#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/engine/base/RefPtr.h"

namespace engine {

/// The objects of one class whose addresses Java may hand back. Java can answer after an object has gone, so a native
/// function never casts a handle: it hops to the rendering thread and asks `find`.
template <class T>
class LiveHandles {
public:
    /// A member of `T` that keeps its owner listed for as long as it lives.
    class Entry {
    public:
        explicit Entry(T* owner) : handle_(reinterpret_cast<intptr_t>(owner)) {
            const std::lock_guard lock(table().mutex);
            table().owners[handle_] = owner;
        }

        ~Entry() {
            const std::lock_guard lock(table().mutex);
            table().owners.erase(handle_);
        }

        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        /// The owner's address, as Java gets it.
        int64_t handle() const { return handle_; }

    private:
        int64_t handle_;
    };

    /// Names the object that has the handle now, for work that waits in a queue: by the time that runs, another object
    /// may have been made at the same address. Any thread may make one.
    class Ticket {
    public:
        explicit Ticket(int64_t handle) : handle_(handle) {
            const std::lock_guard lock(table().mutex);
            const auto found = table().owners.find(handle);
            if (found != table().owners.end()) objectId_ = found->second->getObjectId();
        }

        /// Null once that object has gone. Call it on the thread that releases the objects.
        RefPtr<T> find() const {
            const RefPtr<T> owner = LiveHandles::find(handle_);
            return owner && owner->getObjectId() == objectId_ ? owner : nullptr;
        }

    private:
        int64_t handle_;
        std::optional<uint32_t> objectId_;
    };

    /// Null unless `handle` is the address of a listed object. Call it on the thread that releases the objects.
    static RefPtr<T> find(int64_t handle) {
        const std::lock_guard lock(table().mutex);
        const auto found = table().owners.find(handle);
        return found != table().owners.end() && found->second->getReferenceCount() > 0 ? found->second : nullptr;
    }

private:
    struct Table {
        std::mutex mutex;
        std::unordered_map<int64_t, T*> owners;
    };

    // Never destroyed: Java threads outlive static destructors.
    static Table& table() {
        static auto* const instance = new Table;
        return *instance;
    }
};

}  // namespace engine
