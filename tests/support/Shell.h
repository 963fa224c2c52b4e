#pragma once

#include <functional>
#include <string>

#include "tools/drive/ChildProcess.h"

namespace support {

/// Runs a command line to its end, with the executables that were built with the tests on the search path, and with
/// the function `game_window`, which prints the number of the game's window once it shows, within a minute, or fails
/// with what the search said. Its arguments, if any, are what xdotool's search looks for in place of the game's title,
/// such as `--pid N` where several games run.
drive::ChildProcess runShell(const std::string& command);

/// The same, with `prepare` called first in the shell's own process, which it may change (its namespaces, its limits)
/// with system calls alone; where it returns false, the shell does not start and the status is 77.
drive::ChildProcess runShell(const std::string& command, const std::function<bool()>& prepare);

}  // namespace support
