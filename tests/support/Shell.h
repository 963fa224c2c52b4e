#pragma once

#include <string>

#include "tools/drive/ChildProcess.h"

namespace support {

/// Runs a command line to its end, with the executables that were built with the tests on the search path, and with
/// the function `game_window`, which prints the number of the game's window once it shows, within a minute, or fails
/// with what the search said. Its arguments, if any, are what xdotool's search looks for in place of the game's title,
/// such as `--pid N` where several games run.
drive::ChildProcess runShell(const std::string& command);

}  // namespace support
