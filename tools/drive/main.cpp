/*
 * Runs a script of commands from standard input against the game and turns the outcome into an
 * exit status. `run` does the whole job, from arguments to the final flush, and reports failure by
 * throwing; `main` prints the error and ends the process.
 */
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>

#include "platform/desktop/Host.h"
#include "platform/desktop/Process.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/storage/UserDefault.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Script.h"
#include "tools/drive/TemporaryDirectory.h"

namespace {

/// Removes "--seed N" from the arguments, which leaves those that the game takes too.
std::optional<uint32_t> takeSeed(std::vector<std::string>& arguments) {
    const auto option = std::ranges::find(arguments, "--seed");
    if (option == arguments.end()) return std::nullopt;

    // A `--seed` at the very end gives empty digits, which fail to parse below like any other bad
    // number.
    const std::string_view digits = option + 1 == arguments.end() ? std::string_view("") : option[1];
    uint32_t seed = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), seed);
    // Checking `end` refuses "12x", where parsing stops at the x. A minus sign and numbers above
    // 4294967295 are errors too.
    if (error != std::errc() || end != digits.end()) throw std::runtime_error("--seed takes a whole number");
    arguments.erase(option, option + 2);
    return seed;
}

void printHelp() {
    const engine::Size size = desktop::Host::defaultSize;
    const std::string sizeText = std::to_string(int(size.width)) + 'x' + std::to_string(int(size.height));
    std::cout << "Usage: ladder-drive [OPTION...] < COMMANDS\n"
                 "Runs the game with no display, on a clock that only the commands move.\n\n"
              << desktop::Options::description({sizeText, "a temporary one, removed at the end"})
              << "  --seed N         make the random numbers repeatable\n\n"
              << "One command a line; points are the pixels of a screenshot, from its top left.\n"
              << drive::Script::description();
}

void run(drive::Driver& driver, std::vector<std::string> arguments) {
    const std::optional<uint32_t> seed = takeSeed(arguments);
    desktop::Options options = desktop::Options::parse(arguments);
    if (options.wantsHelp) return printHelp();

    // Declared out here so that the directory lasts until `run` returns, after the last writes
    // below.
    std::optional<drive::TemporaryDirectory> temporary;
    if (options.dataDirectory.empty()) options.dataDirectory = temporary.emplace().path();
    // Before the start, so that random numbers drawn while the game launches are repeatable too.
    if (seed) engine::seedRandom(*seed);

    driver.start(options, drive::Depth::App);
    // Without a seed the monkey gets a random one, so its runs differ.
    drive::Script(driver, std::cout, std::cerr, seed ? *seed : engine::randomNumber()).run(std::cin);
    // Pending store work and the settings are written out while the data directory still exists.
    firebase::LocalBackend::finishPendingWork();
    engine::UserDefault::getInstance()->flush();
    // Fails the run even when all commands went well.
    if (desktop::JavaMachine::jniWarningCount() > 0) throw std::runtime_error("the JVM warned of a misuse of JNI");
}

}  // namespace

int main(int argc, char** argv) {
    drive::Driver driver;
    try {
        run(driver, {argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::cerr << "ladder-drive: " << error.what() << '\n';
        desktop::endProcess(EXIT_FAILURE);
    }
    desktop::endProcess(EXIT_SUCCESS);
}
