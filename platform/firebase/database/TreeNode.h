#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/firebase/Variant.h"

namespace firebase::database {

/// The keys that lead from a node down to another.
using Path = std::vector<std::string>;

/// `base` followed by the keys between the slashes of `text`.
Path appendPath(Path base, const std::string& text);
/// A key is not empty, and holds none of . # $ [ ] and /.
bool isValidKey(const std::string& key);

/// Stands, anywhere in a written value, for the time of the write in milliseconds since 1970.
Variant ServerTimestamp();

/// A place in the tree: a plain value or children, and a priority. One with neither value nor children does not exist,
/// and is never kept as a child.
struct TreeNode {
    /// Nothing when a map has a key that is not valid, or a number is not finite.
    static std::optional<TreeNode> from(const Variant& value, const Variant& priority = {});

    bool exists() const { return !leaf.is_null() || !children.empty(); }
    /// Without the priorities; null when the node does not exist.
    Variant value() const;

    /// An empty node where there is none.
    const TreeNode& at(const Path& path) const;
    /// Makes the ancestors that `node` needs, and drops those that it leaves empty.
    void replace(const Path& path, TreeNode node);

    bool operator==(const TreeNode&) const = default;

    Variant leaf;
    Variant priority;
    std::map<std::string, TreeNode> children;
};

}  // namespace firebase::database
