#include "tests/support/Shell.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/engine/storage/FileUtils.h"

namespace support {

drive::ChildProcess runShell(const std::string& command) {
    const std::string script = "PATH=$0:$PATH\n" + command;
    const std::string executables = engine::FileUtils::installationPath();
    return drive::ChildProcess::run(drive::ChildProcess::Output::Hidden, [&] {
        execlp("bash", "bash", "-c", script.c_str(), executables.c_str(), nullptr);
        return EXIT_FAILURE;
    });
}

}  // namespace support
