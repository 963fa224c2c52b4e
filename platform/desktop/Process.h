#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// Starts a program of the search path, with no shell in between and none of our open files but `output`, which takes
/// its standard output and standard error. The caller has to wait for the process. Nothing when it cannot be started.
std::optional<pid_t> startProgram(std::vector<std::string> arguments, int output);

/// Ends the process without running static destructors, which the JVM's threads would outlive. The sanitize build
/// first looks for leaks, and fails if it finds one.
[[noreturn]] void endProcess(int status);

}  // namespace desktop
