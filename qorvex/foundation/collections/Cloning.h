#pragma once

#include "qorvex/foundation/ClassKind.h"

namespace qorvex {

/// The autoreleased clone of a container's element. One that is null or not `Clonable` gives null, and a log line in
/// the name of the function `caller`.
Ref* cloneElement(const Ref* element, const char* caller);

}  // namespace qorvex
