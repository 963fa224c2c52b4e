/*
 * Parses the command line, prints the help or plays the game, and ends the process with a status
 * that tells success from failure. Refusals over the data folder or the settings are caught close
 * to the game, where the options are at hand for a dialog. Other standard exceptions reach `main`,
 * which gives them a line on the error stream.
 */
#include <cstdlib>
#include <iostream>

#include "platform/desktop/Process.h"
#include "platform/desktop/SettingsRefused.h"
#include "platform/desktop/WindowHost.h"

namespace {

/// One line, and the same in a dialog; then the game ends.
template <class Refusal>
[[noreturn]] void refuse(const desktop::Options& options, const Refusal& refusal) {
    std::cerr << "ladder: " << refusal.what() << '\n';
    try {
        desktop::WindowHost::showNotice(options, refusal.notice());
    } catch (const std::runtime_error&) {
        // With no display, the line above is all there is to say.
    }
    desktop::endProcess(EXIT_FAILURE);
}

void play(const desktop::Options& options) {
    try {
        desktop::WindowHost host(options);
        host.launchApp();
        while (!host.wantsExit()) host.step();
    } catch (const desktop::FolderInUse& error) {
        // The handler runs after `host` has been unwound, so the notice window does not overlap
        // the game's own.
        refuse(options, error);
    } catch (const desktop::SettingsRefused& error) {
        refuse(options, error);
    }
}

void run(const desktop::Options& options) {
    if (options.wantsHelp) {
        std::cout << "Usage: ladder [OPTION...]\n"
                  << desktop::Options::summary() << "\n\n"
                  << desktop::Options::description();
        return;
    }
    play(options);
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
