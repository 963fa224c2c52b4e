#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "platform/engine/base/Geometry.h"
#include "tools/drive/Monkey.h"

namespace drive {

class CommandLine;
class Driver;

/// The commands of `ladder-drive`. Their points are the pixels of a screenshot, from its top left.
class Script {
public:
    Script(Driver& driver, std::ostream& output, uint32_t monkeySeed = 1)
        : driver_(driver), output_(output), monkey_(driver, monkeySeed) {}

    /// The lines of `--help` that describe the commands.
    static std::string_view description();

    /// Runs one command a line. The first that fails throws `std::runtime_error`, with its line number.
    void run(std::istream& input);

private:
    void runCommand(CommandLine& line);
    void tap(CommandLine& line);
    void drag(CommandLine& line);
    void playMonkey(CommandLine& line);
    void printTexts();
    void printStats();
    engine::Vec2 readPoint(CommandLine& line);

    Driver& driver_;
    std::ostream& output_;
    Monkey monkey_;
};

}  // namespace drive
