#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "community/Namespace.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/RefVector.h"

namespace qorvex {
class QXError;
}

namespace community {

/// The completions that screens have left with a store, one to a key. Each stays until it is replaced or its owner
/// withdraws it, so a late reply never reaches a screen that has gone. Owners are not retained.
template <class Record>
class CompletionRegistry {
public:
    using Block = std::function<void(RefVector<Record>, QXError*)>;

    static uint32_t idOf(const Ref* owner) { return owner ? owner->getObjectId() : 0; }

    void add(const std::string& key, const Ref* owner, Block block) {
        ownerKeys_[idOf(owner)].insert(key);
        // The old block dies last: it may hold a screen, whose destructor comes back here.
        const Entry replaced = std::exchange(callbacks_[key], Entry{idOf(owner), std::move(block)});
    }

    /// Leaves alone a key that another owner has taken over since.
    void remove(const Ref* owner) {
        const uint32_t id = idOf(owner);
        const auto keys = ownerKeys_.extract(id);
        if (!keys) return;
        for (const auto& key : keys.mapped()) {
            const auto found = callbacks_.find(key);
            if (found != callbacks_.end() && found->second.owner == id) callbacks_.extract(found);
        }
    }

    /// Calls the completion of a key that is answered once, and withdraws it.
    void callOnce(const std::string& key, RefVector<Record> records = {}, QXError* error = nullptr) {
        auto found = callbacks_.extract(key);
        if (!found) return;
        if (const auto keys = ownerKeys_.find(found.mapped().owner); keys != ownerKeys_.end()) {
            keys->second.erase(key);
            if (keys->second.empty()) ownerKeys_.erase(keys);
        }
        // The block dies last: it may hold a screen, whose destructor comes back here.
        const Block block = std::move(found.mapped().block);
        if (block) block(std::move(records), error);
    }

    void call(const std::string& key, RefVector<Record> records = {}, QXError* error = nullptr) const {
        const auto found = callbacks_.find(key);
        if (found == callbacks_.end()) return;
        // A copy, because the block may withdraw or replace itself.
        if (const Block block = found->second.block) block(std::move(records), error);
    }

private:
    struct Entry {
        uint32_t owner = 0;
        Block block;
    };

    std::map<std::string, Entry> callbacks_;
    std::map<uint32_t, std::set<std::string>> ownerKeys_;
};

}  // namespace community
