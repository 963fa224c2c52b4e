#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/base/ProcessEnd.h"

namespace desktop {

/// Starts a program of the search path, with no shell in between and none of our open files but `output`, which takes
/// its standard output and standard error. The caller has to wait for the process. Nothing when it cannot be started.
std::optional<pid_t> startProgram(std::vector<std::string> arguments, int output);

/// As every other end of the process, the quit that the app asks for among them.
using engine::endProcess;

}  // namespace desktop
