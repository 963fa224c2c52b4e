#pragma once

#include "service/Namespace.h"

/// This level writes the names of the levels below it without their namespaces.
namespace community {

using namespace service;

}  // namespace community
