#pragma once

#include <string>
#include <utility>

#include "platform/firebase/database/MutableData.h"
#include "platform/firebase/database/Query.h"

namespace firebase::database {

/// A place of the tree that can be written. Listeners hear of a write before its future completes.
class DatabaseReference : public Query {
public:
    using TransactionFunction = TransactionResult (*)(MutableData* data, void* context);

    /// What the URL of every reference starts with.
    static constexpr char rootUrl[] = "local://realtime";

    DatabaseReference(Database& database, Path path) : Query(database, std::move(path)) {}

    DatabaseReference Child(const std::string& path) const;
    std::string url() const;

    /// Replaces all that is there, the priority included. Null removes it.
    Future<void> SetValue(const Variant& value) const { return SetValueAndPriority(value, {}); }
    Future<void> SetValueAndPriority(const Variant& value, const Variant& priority) const;
    /// Does nothing where there is no value.
    Future<void> SetPriority(const Variant& priority) const;
    Future<void> RemoveValue() const { return SetValue({}); }

    /// Calls `function` once, on the SDK's thread, with no other write in between. Listeners therefore have no
    /// intermediate states to hear of, and `triggersLocalEvents` makes no difference.
    Future<DataSnapshot> RunTransaction(TransactionFunction function, void* context, bool triggersLocalEvents) const;
};

}  // namespace firebase::database
