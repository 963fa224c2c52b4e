#pragma once

#include "qorvex/foundation/ClassKind.h"

/// This level writes the names of the levels below it without their namespaces.
namespace service {

using namespace qorvex;

}  // namespace service
