#pragma once

#include "community/Namespace.h"

/// This level writes the names of the levels below it without their namespaces.
namespace game {

using namespace community;

}  // namespace game
