#include "tests/support/VirtualDisplay.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace support {

void startVirtualDisplay() {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) throw std::runtime_error("cannot make a pipe");
    const auto [reading, writing] = ends;

    // The server ends with this process and no sooner, because a client whose server has gone exits on the spot.
    if (fork() == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(writing).c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", nullptr);
        _exit(EXIT_FAILURE);
    }

    // It picks a free number, and tells it once it takes clients.
    close(writing);
    std::string name = ":";
    for (char digit = 0; read(reading, &digit, 1) == 1 && digit != '\n';) name += digit;
    close(reading);
    if (name == ":") throw std::runtime_error("Xvfb did not start");

    setenv("DISPLAY", name.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("XMODIFIERS");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace support
