/*
 * Converts between the tree and the flat rows of the backend. `flatten` gives each plain value and
 * each priority a path of its own, and `load` walks those paths to build the tree again. `update`
 * flattens both whole trees and writes only where they differ, so `stored` must match what the
 * backend holds.
 */
#include "platform/firebase/database/StoredTree.h"

#include "platform/firebase/backend/LocalBackend.h"

namespace firebase::database {
namespace {

/// No child can have this key.
constexpr char priorityKey[] = ".priority";

// With a priority of 2 on `a`, the tree {a: {b: 1}} gives "/a/b" = 1 and "/a/.priority" = 2. Nodes
// that only have children get no row, and the root's own value has the empty path.
void flatten(const TreeNode& node, const std::string& path, Variant::Map& rows) {
    if (!node.leaf.is_null()) rows[path] = node.leaf;
    const std::string prefix = path + "/";
    if (!node.priority.is_null()) rows[prefix + priorityKey] = node.priority;
    for (const auto& [key, child] : node.children) flatten(child, prefix + key, rows);
}

// Booleans go in as integers, and the kind column tells them apart. Kinds are saved as the numbers
// of `Variant::Type`, so renumbering that enum would change the meaning of saved rows.
LocalBackend::Cell toCell(const Variant& value) {
    switch (value.type()) {
    case Variant::Type::String: return value.AsString();
    case Variant::Type::Double: return value.AsDouble();
    default: return value.AsInt64();
    }
}

Variant toVariant(const LocalBackend::Cell& kind, const LocalBackend::Cell& cell) {
    if (const auto* real = std::get_if<double>(&cell)) return *real;
    const auto* integer = std::get_if<int64_t>(&cell);
    if (!integer) return LocalBackend::text(cell);

    const bool isBool = kind == LocalBackend::Cell(static_cast<int64_t>(Variant::Type::Bool));
    return isBool ? Variant(*integer != 0) : Variant(*integer);
}

}  // namespace

TreeNode StoredTree::load() {
    TreeNode root;
    for (const auto& row : LocalBackend::run("SELECT path, kind, value FROM realtime_nodes")) {
        Path path = appendPath({}, LocalBackend::text(row[0]));
        // `appendPath` does not check keys, so ".priority" comes through as the last one. Taking
        // it off leaves the path of the node that the priority belongs to.
        const bool isPriority = !path.empty() && path.back() == priorityKey;
        if (isPriority) path.pop_back();

        TreeNode* node = &root;
        // Missing ancestors are made on the way, so the rows may come in any order.
        for (const auto& key : path) node = &node->children[key];
        (isPriority ? node->priority : node->leaf) = toVariant(row[1], row[2]);
    }
    return root;
}

void StoredTree::update(const TreeNode& stored, const TreeNode& wanted) {
    Variant::Map oldRows;
    Variant::Map newRows;
    flatten(stored, "", oldRows);
    flatten(wanted, "", newRows);

    LocalBackend::transaction([&] {
        // When `a` changes from 1 to {b: 2}, "/a" is deleted here and "/a/b" is written below.
        for (const auto& [path, value] : oldRows) {
            if (!newRows.contains(path)) LocalBackend::run("DELETE FROM realtime_nodes WHERE path = ?", {path});
        }
        for (const auto& [path, value] : newRows) {
            if (const auto old = oldRows.find(path); old != oldRows.end() && old->second == value) continue;
            LocalBackend::run("REPLACE INTO realtime_nodes VALUES (?, ?, ?)",
                              {path, static_cast<int64_t>(value.type()), toCell(value)});
        }
    });
}

}  // namespace firebase::database
