/*
 * Checks both the value and the keys of the path before it touches the draft.
 */
#include "platform/firebase/database/MutableData.h"

#include <algorithm>

namespace firebase::database {

bool MutableData::set_value(const Variant& value) {
    auto node = TreeNode::from(value);
    if (!node || !std::ranges::all_of(path_, isValidKey)) return false;
    draft_.replace(path_, std::move(*node));
    return true;
}

}  // namespace firebase::database
