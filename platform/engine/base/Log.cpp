#include "platform/engine/base/Log.h"

#include <cstdio>
#include <string>

namespace engine {

void writeLog(LogLevel level, std::string_view tag, std::string_view text) {
#ifdef NDEBUG
    // A phone's system log keeps these out of the user's sight, but here they would land in the terminal.
    if (level < LogLevel::Info) return;
#endif
    std::string line{"VDIWE"[static_cast<int>(level)], '/'};
    line.append(tag).append(": ").append(text).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace engine
