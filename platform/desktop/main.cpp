#include <cstdlib>
#include <iostream>

#include "platform/desktop/Process.h"
#include "platform/desktop/WindowHost.h"

namespace {

void run(const desktop::Options& options) {
    if (options.wantsHelp) {
        std::cout << "Usage: ladder [OPTION...]\n"
                     "A ladder lottery. The mouse is the finger and Escape is Back.\n\n"
                  << desktop::Options::description();
        return;
    }
    desktop::WindowHost host(options);
    host.launchApp();
    while (!host.wantsExit()) host.step();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        run(desktop::Options::parse(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const std::exception& error) {
        std::cerr << "ladder: " << error.what() << '\n';
        desktop::endProcess(EXIT_FAILURE);
    }
    desktop::endProcess(EXIT_SUCCESS);
}
