#pragma once

#include <string_view>

namespace engine {

enum class LogLevel { Verbose, Debug, Info, Warning, Error };

/// Writes one line to the system log, which on a desktop is standard error. A release build leaves out the verbose
/// and debug lines. Any thread may call it.
void writeLog(LogLevel level, std::string_view tag, std::string_view text);

}  // namespace engine
