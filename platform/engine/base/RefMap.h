#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/engine/base/RefPtr.h"

namespace engine {

/// A map from names to objects that retains its values.
template <class T>
using RefMap = std::map<std::string, RefPtr<T>, std::less<>>;

}  // namespace engine
