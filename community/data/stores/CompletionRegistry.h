#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "community/Namespace.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/RefVector.h"

namespace qorvex {
class QXError;
}

namespace community {

template <class Record>
using CompletionBlock = std::function<void(RefVector<Record>, QXError*)>;

inline uint32_t ownerIdOf(const Ref* owner) {
    return owner ? owner->getObjectId() : 0;
}

/// The completions that screens have left with a store for answers that come again, one to a key: each reply under a
/// key goes to the completion that holds it then. Each stays until it is replaced or its owner withdraws it, so a late
/// reply never reaches a screen that has gone. Owners are not retained.
template <class Record>
class SharedCompletions {
public:
    using Block = CompletionBlock<Record>;

    static uint32_t idOf(const Ref* owner) { return ownerIdOf(owner); }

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

    /// The completion stays for the next reply.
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

/// The completions of a request that is answered once: `heard` while its owner listens, and `unheard` once the owner
/// has withdrawn, which must therefore not need the owner.
template <class Record>
struct OneShotCompletion {
    template <class Heard>
    requires std::convertible_to<Heard, CompletionBlock<Record>> OneShotCompletion(
        Heard heard, CompletionBlock<Record> unheard = nullptr)
        : heard(std::move(heard)), unheard(std::move(unheard)) {}

    CompletionBlock<Record> heard;
    CompletionBlock<Record> unheard;
};

/// The outcomes of requests that are answered once, such as writes, each under a key of its own that `add` makes.
///
/// The store keeps each until its outcome comes. An owner that withdraws only stops listening: its outcome then goes
/// to the request's `unheard` completion, which must not need the owner. So every outcome is heard exactly once, by
/// the owner while it listens, and otherwise where the request said.
template <class Record>
class OneShotCompletions {
public:
    using Block = CompletionBlock<Record>;

    static uint32_t idOf(const Ref* owner) { return ownerIdOf(owner); }

    /// Returns the key of the request.
    std::string add(const Ref* owner, OneShotCompletion<Record> completion) {
        std::string key = std::to_string(idOf(owner)) + "-once-" + std::to_string(++count_);
        entries_[key] = Entry{idOf(owner), std::move(completion.heard), std::move(completion.unheard)};
        return key;
    }

    /// The owner's requests stay, and go on to their end without it.
    void remove(const Ref* owner) {
        const uint32_t id = idOf(owner);
        // The blocks die last: they may hold a screen, whose destructor comes back here.
        std::vector<Block> dropped;
        for (auto& [key, entry] : entries_) {
            if (entry.owner == id && entry.heard) dropped.push_back(std::exchange(entry.heard, nullptr));
        }
    }

    /// Whether the request is still waiting for its outcome.
    bool isWaiting(const std::string& key) const { return entries_.contains(key); }

    /// Hands the outcome to the owner if it still listens, and to the request's `unheard` completion if not. A second
    /// call for one key does nothing.
    void callOnce(const std::string& key, RefVector<Record> records = {}, QXError* error = nullptr) {
        auto found = entries_.extract(key);
        if (!found) return;
        // The block dies last: it may hold a screen, whose destructor comes back here.
        const Block block = found.mapped().heard ? std::move(found.mapped().heard) : std::move(found.mapped().unheard);
        if (block) block(std::move(records), error);
    }

private:
    struct Entry {
        uint32_t owner = 0;
        Block heard;
        Block unheard;
    };

    std::map<std::string, Entry> entries_;
    uint64_t count_ = 0;
};

}  // namespace community
