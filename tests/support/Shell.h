#pragma once

#include <string>

#include "tools/drive/ChildProcess.h"

namespace support {

/// Runs a command line to its end, with the executables that were built with the tests on the search path.
drive::ChildProcess runShell(const std::string& command);

}  // namespace support
