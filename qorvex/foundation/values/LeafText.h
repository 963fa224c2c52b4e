#pragma once

#include <optional>
#include <string>

#include "qorvex/foundation/ClassKind.h"

namespace qorvex {

/// The text of a `QXValue`, a `QXString` or a `QXNumber`, for the formats that write all three alike. Nothing for any
/// other object.
std::optional<std::string> leafText(const Ref* object);

}  // namespace qorvex
