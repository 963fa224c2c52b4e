#pragma once

#include <string>
#include <utility>

#include "platform/firebase/database/TreeNode.h"

namespace firebase::database {

enum class TransactionResult { Success, Abort };

/// A place in the draft that a transaction function edits. It is valid only during that call.
class MutableData {
public:
    explicit MutableData(TreeNode& draft, Path path = {}) : draft_(draft), path_(std::move(path)) {}

    MutableData Child(const std::string& path) const { return MutableData(draft_, appendPath(path_, path)); }

    Variant value() const { return draft_.at(path_).value(); }
    /// False, with nothing changed, for a key or a value that the tree cannot hold.
    bool set_value(const Variant& value);

private:
    TreeNode& draft_;
    Path path_;
};

}  // namespace firebase::database
