#pragma once

#include <string>
#include <utility>

#include "platform/firebase/database/TreeNode.h"

namespace firebase::database {

/// A copy of one place of the tree, as it was when it was read.
class DataSnapshot {
public:
    DataSnapshot(std::string key, TreeNode node) : key_(std::move(key)), node_(std::move(node)) {}

    /// Empty for the root.
    const std::string& key() const { return key_; }
    /// Null where there is nothing.
    Variant value() const { return node_.value(); }
    Variant priority() const { return node_.priority; }

    size_t children_count() const { return node_.children.size(); }
    DataSnapshot Child(const std::string& key) const { return {key, node_.at({key})}; }

private:
    std::string key_;
    TreeNode node_;
};

}  // namespace firebase::database
