#pragma once

#include <string>
#include <string_view>

#include "platform/engine/base/Value.h"

namespace engine {

/// The top element of an XML property list; none when the text is no such list.
Value readValueList(std::string_view xml);

/// An XML property list. None has no form there, so it is left out.
std::string writeValueList(const Value& value);

}  // namespace engine
