/*
 * Holds the tree and the rules for its shape. `from` checks a value and builds a subtree from it,
 * `replace` puts a subtree in place, and `at` and `value` read. Together they keep absent nodes
 * out of `children`, and see that a node has no plain value beside children and no priority
 * without content.
 */
#include "platform/firebase/database/TreeNode.h"

#include <cmath>
#include <sstream>

#include "platform/engine/base/Clock.h"

namespace firebase::database {

Path appendPath(Path base, const std::string& text) {
    std::istringstream keys(text);
    for (std::string key; std::getline(keys, key, '/');) {
        // "/a//b/" gives `a` and `b`. Keys are not checked here, which is left to `isValidKey`.
        if (!key.empty()) base.push_back(key);
    }
    return base;
}

bool isValidKey(const std::string& key) {
    return !key.empty() && key.find_first_of(".#$[]/") == std::string::npos;
}

Variant ServerTimestamp() {
    return Variant::Map{{".sv", "timestamp"}};
}

std::optional<TreeNode> TreeNode::from(const Variant& value, const Variant& priority) {
    // Must come before the check of the keys, which would refuse the dot in ".sv". Each
    // placeholder in a value reads the clock for itself.
    if (value == ServerTimestamp()) return from(static_cast<int64_t>(engine::Clock::now() * 1000), priority);
    for (const Variant* number : {&value, &priority}) {
        if (number->type() == Variant::Type::Double && !std::isfinite(number->AsDouble())) return std::nullopt;
    }
    if (priority.type() == Variant::Type::Map) return std::nullopt;

    TreeNode node;
    if (value.type() != Variant::Type::Map) node.leaf = value;
    for (const auto& [key, entry] : value.map()) {
        auto child = from(entry);
        if (!child || !isValidKey(key)) return std::nullopt;
        // Empty entries are checked but left out: {a: null, b: 1} keeps only `b`, and {a: {}}
        // gives a node that does not exist.
        if (child->exists()) node.children[key] = std::move(*child);
    }
    if (node.exists()) node.priority = priority;
    return node;
}

Variant TreeNode::value() const {
    if (children.empty()) return leaf;

    Variant::Map entries;
    for (const auto& [key, child] : children) entries[key] = child.value();
    return entries;
}

const TreeNode& TreeNode::at(const Path& path) const {
    // Shared by all lookups that find nothing and never deleted, so the reference stays good.
    // Other results point into the tree and last only until that part changes.
    static const auto* const missing = new TreeNode;

    const TreeNode* node = this;
    for (const auto& key : path) {
        const auto found = node->children.find(key);
        if (found == node->children.end()) return *missing;
        node = &found->second;
    }
    return *node;
}

void TreeNode::replace(const Path& path, TreeNode node) {
    if (path.empty()) {
        *this = std::move(node);
    } else {
        // May make a child just to erase it below, when an empty node is written where there was
        // none.
        TreeNode& child = children[path.front()];
        child.replace({path.begin() + 1, path.end()}, std::move(node));
        if (child.exists()) {
            // Writing 2 at a/b where `a` is 1 turns `a` into {b: 2}. Removing a/b there instead
            // leaves the 1 alone.
            leaf = {};
        } else {
            children.erase(path.front());
        }
    }
    // Runs at each level on the way back up: when a/b was all that `a` had, removing it clears the
    // priority of `a`, and the caller then erases `a`.
    if (!exists()) priority = {};
}

}  // namespace firebase::database
