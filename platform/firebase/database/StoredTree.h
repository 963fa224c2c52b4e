#pragma once

#include "platform/firebase/database/TreeNode.h"

namespace firebase::database {

/// The tree as the local backend holds it: a row for each plain value and each priority. Both operations throw
/// `LocalBackend::Failure`.
class StoredTree {
public:
    static TreeNode load();
    /// Writes the rows that differ: all of them, or none.
    static void update(const TreeNode& stored, const TreeNode& wanted);
};

}  // namespace firebase::database
