#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "platform/engine/base/Geometry.h"
#include "tools/drive/CommunityCommands.h"
#include "tools/drive/Monkey.h"

namespace drive {

class CommandLine;
class Driver;

/// The commands of `ladder-drive`. Their points are the pixels of a screenshot, from its top left.
class Script {
public:
    /// What the commands print goes to `output`, and a page that cannot open is told in `complaints`.
    Script(Driver& driver, std::ostream& output, std::ostream& complaints, uint32_t monkeySeed = 1)
        : driver_(driver),
          output_(output),
          complaints_(complaints),
          monkey_(driver, monkeySeed),
          community_(driver, output) {}

    /// The lines of `--help` that describe the commands.
    static std::string description();

    /// Runs one command a line. The first that fails throws `std::runtime_error`, with its line number. A page that
    /// cannot open, as on a full disk, is told with its line number instead, and the commands go on, so that what
    /// follows shows how the app fares.
    void run(std::istream& input);

private:
    void runCommand(CommandLine& line);
    void awaitText(const std::string& text);
    void tap(CommandLine& line);
    void drag(CommandLine& line);
    void playMonkey(CommandLine& line);
    void printTexts();
    void printStats();
    engine::Vec2 readPoint(CommandLine& line);

    Driver& driver_;
    std::ostream& output_;
    std::ostream& complaints_;
    Monkey monkey_;
    CommunityCommands community_;
};

}  // namespace drive
