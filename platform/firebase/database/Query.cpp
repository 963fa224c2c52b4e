/*
 * Describes a place in the tree and how to filter and order its children. The builder methods
 * return changed copies, so one query can be the base of several. Reading and listening go through
 * `Database`, which later calls `select` on its cache, while subscriptions use `orderedKeys` to
 * find each child's neighbour.
 */
#include "platform/firebase/database/Query.h"

#include <algorithm>

#include "platform/firebase/database/Database.h"

namespace firebase::database {

Query::Query(Database& database, Path path) : database_(&database), path_(std::move(path)) {}

Query Query::OrderByChild(const std::string& path) const {
    Query query = *this;
    query.orderingChild_ = appendPath({}, path);
    return query;
}

Query Query::EqualTo(const Variant& value) const {
    Query query = *this;
    query.wantedValue_ = value;
    return query;
}

Future<DataSnapshot> Query::GetValue() const {
    return is_valid() ? database_->read(*this) : Future<DataSnapshot>();
}

void Query::AddValueListener(ValueListener* listener) const {
    if (listener) database_->subscribe(Subscription(*this, listener));
}

void Query::RemoveValueListener(ValueListener* listener) const {
    // The subscription is found by comparison, so an equal query built anew removes the listener
    // too.
    database_->unsubscribe(Subscription(*this, listener));
}

void Query::AddChildListener(ChildListener* listener) const {
    if (listener) database_->subscribe(Subscription(*this, listener));
}

void Query::RemoveChildListener(ChildListener* listener) const {
    database_->unsubscribe(Subscription(*this, listener));
}

bool Query::is_valid() const {
    // The root has no keys and is therefore valid.
    return std::ranges::all_of(path_, isValidKey);
}

TreeNode Query::select(const TreeNode& root) const {
    TreeNode selection = root.at(path_);
    if (wantedValue_) {
        // With a filter only children count, so a plain value at this place is seen as nothing.
        selection.leaf = {};
        // A wanted null is a filter as well: it keeps the children that have no ordering value.
        std::erase_if(selection.children,
                      [&](const auto& child) { return orderingValue(child.second) != *wantedValue_; });
    }
    return selection;
}

std::vector<std::string> Query::orderedKeys(const TreeNode& selection) const {
    std::vector<std::string> keys;
    for (const auto& [key, child] : selection.children) keys.push_back(key);
    // The map yields keys in ascending order, and the stable sort keeps that order among equal
    // ordering values.
    std::ranges::stable_sort(keys, &Variant::sortsBefore,
                             [&](const std::string& key) { return orderingValue(selection.children.at(key)); });
    return keys;
}

Variant Query::orderingValue(const TreeNode& child) const {
    return orderingChild_ ? child.at(*orderingChild_).value() : child.priority;
}

}  // namespace firebase::database
