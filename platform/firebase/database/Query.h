#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/firebase/Future.h"
#include "platform/firebase/database/DataSnapshot.h"

namespace firebase::database {

class Database;

/// The codes of the database's futures and cancelled listeners.
enum class Error { None = 0, Unavailable = 1, InvalidValue = 2, InvalidPath = 3, TransactionAborted = 14 };

/// Hears the value once when it is added, and again after each change. It is called on the SDK's thread.
class ValueListener {
public:
    virtual ~ValueListener() = default;

    virtual void OnValueChanged(const DataSnapshot& snapshot) = 0;
    /// The listener has been removed, and hears no more.
    virtual void OnCancelled(Error error, const char* message) = 0;
};

/// Hears each child that a query has when it is added, and then what changes. It is called on the SDK's thread.
/// `previousKey` names the child before in the query's order, and is empty for the first.
class ChildListener {
public:
    virtual ~ChildListener() = default;

    virtual void OnChildAdded(const DataSnapshot& snapshot, const char* previousKey) = 0;
    /// A new priority alone is no change, though it may be a move.
    virtual void OnChildChanged(const DataSnapshot& snapshot, const char* previousKey) = 0;
    virtual void OnChildMoved(const DataSnapshot& snapshot, const char* previousKey) = 0;
    /// Also for a child that no longer matches the query.
    virtual void OnChildRemoved(const DataSnapshot& snapshot) = 0;
    virtual void OnCancelled(Error error, const char* message) = 0;
};

/// A place of the tree, with an order and a filter for its children. Queries that were built alike are equal.
class Query {
public:
    /// Without it children go by priority. Ties go by key.
    Query OrderByChild(const std::string& path) const;
    /// Keeps the children whose ordering value is this one.
    Query EqualTo(const Variant& value) const;

    Future<DataSnapshot> GetValue() const;

    // Listeners are not owned. Removing one waits for its running call, so it may be deleted afterwards.
    void AddValueListener(ValueListener* listener) const;
    void RemoveValueListener(ValueListener* listener) const;
    void AddChildListener(ChildListener* listener) const;
    void RemoveChildListener(ChildListener* listener) const;

    /// False when the path has a key that is not valid. Such a query's futures are invalid, and its listeners are
    /// cancelled.
    bool is_valid() const;
    /// Empty for the root.
    std::string key() const { return path_.empty() ? "" : path_.back(); }

    /// What the query sees of the tree under `root`.
    TreeNode select(const TreeNode& root) const;
    std::vector<std::string> orderedKeys(const TreeNode& selection) const;

    bool operator==(const Query&) const = default;

protected:
    Query(Database& database, Path path);

    Database& database() const { return *database_; }
    const Path& path() const { return path_; }

private:
    Variant orderingValue(const TreeNode& child) const;

    Database* database_;
    Path path_;
    std::optional<Path> orderingChild_;
    std::optional<Variant> wantedValue_;
};

}  // namespace firebase::database
