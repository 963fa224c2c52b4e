#pragma once

#include <vector>

#include "platform/engine/base/RefPtr.h"

namespace engine {

/// A list that retains its elements; a copy retains them once more.
template <class T>
using RefVector = std::vector<RefPtr<T>>;

}  // namespace engine
