/*
 * Reads commands line by line and carries them out on the driver, the monkey or the community
 * commands. `run` parses and guards each line, `runCommand` picks the action, and small helpers
 * read arguments and print results. Points are converted on the way in and out, so what `texts`
 * prints can be given back to `tap`. Failures travel as exceptions up to `run`, which adds the
 * line number.
 */
#include "tools/drive/Script.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/desktop/Host.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/base/Ref.h"
#include "tools/drive/CommandLine.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Page.h"

namespace drive {

using namespace engine;

// Kept by hand beside `runCommand`: a command added there needs its lines here too. The community
// commands bring their own.
std::string Script::description() {
    return std::string(
               "  tap X Y | tap \"TEXT\"        touch a point, or the topmost visible label with that text\n"
               "  drag X1 Y1 X2 Y2 SECONDS    move a finger at an even speed\n"
               "  type \"TEXT\"                 type; \\n is Return, \\b is Backspace and \\t is Tab\n"
               "  back                        press the Back key\n"
               "  wait SECONDS                move the clock on, frame by frame\n"
               "  await \"TEXT\"               run frames until a label with that text is visible, as the answer of\n"
               "                              another thread may take, at most half a minute\n"
               "  shot FILE.png               save a screenshot\n"
               "  texts                       print each visible text and its centre\n"
               "  stats                       print the count of live objects and the memory in use\n"
               "  screens                     print the names that open takes\n"
               "  open NAME                   show a screen or a page of widgets, with sample data; one that cannot\n"
               "                              open, as on a full disk, is told and the commands go on\n"
               "  monkey COUNT                send random taps, drags, typing, Back and pauses, and print their "
               "total;\n"
               "                              fails at a hang, a blank screen or one that takes no touches\n") +
           std::string(CommunityCommands::description());
}

void Script::run(std::istream& input) {
    std::string text;
    // The wish to exit is looked at before a line is read, so nothing more is taken from the input
    // once the app has closed. Blank lines count towards the number.
    for (int number = 1; !driver_.host().wantsExit() && std::getline(input, text); ++number) {
        try {
            CommandLine line(text);
            if (!line.atEnd()) runCommand(line);
            // Words left over are found after the command has run, so its effect stands although
            // the line fails.
            line.expectEnd();
        } catch (const Page::CannotOpen& error) {
            complaints_ << "ladder-drive: line " << number << ": " << error.what() << '\n';
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + error.what());
        }
        // Lets a reader on a pipe see each command's output at once, and keeps it if a later
        // command crashes.
        output_.flush();
    }
}

void Script::awaitText(const std::string& text) {
    const auto isShown = [&] {
        // The whole label has to match, not a part of it.
        return std::ranges::any_of(driver_.visibleTexts(),
                                   [&](const VisibleText& label) { return label.text == text; });
    };
    if (!driver_.runUntil(isShown))
        throw std::runtime_error(CommandLine::quote(text) + " did not show in half a minute");
}

void Script::runCommand(CommandLine& line) {
    const std::string command = line.word();
    if (command == "tap") return tap(line);
    if (command == "drag") return drag(line);
    if (command == "type") return driver_.type(line.word());
    if (command == "back") return driver_.back();
    if (command == "wait") return driver_.advance(line.amount());
    if (command == "await") return awaitText(line.word());
    if (command == "shot") return driver_.saveScreenshot(line.word());
    if (command == "texts") return printTexts();
    if (command == "stats") return printStats();
    if (command == "open") return driver_.open(line.word());
    if (command == "monkey") return playMonkey(line);
    if (community_.run(command, line)) return;
    // All the other commands have returned by now, so what is left is either unknown or `screens`,
    // which the loop below answers.
    if (command != "screens") throw std::runtime_error("unknown command " + CommandLine::quote(command));
    for (const std::string& name : Page::names()) output_ << name << '\n';
}

Vec2 Script::readPoint(CommandLine& line) {
    // Two statements, because the order in which a call's arguments are evaluated is not fixed,
    // and x has to be read before y.
    const double x = line.number();
    const double y = line.number();
    // A touch off the screen would reach nothing, and the script would go on as if it had.
    const Size screen = Director::getInstance()->getWinSize();
    // The far edges count as inside: x may equal the width, and y the height.
    if (x < 0 || y < 0 || x > screen.width || y > screen.height) {
        std::ostringstream complaint;
        complaint << "the point " << x << ' ' << y << " lies outside the " << screen.width << " x " << screen.height
                  << " screen";
        throw std::runtime_error(complaint.str());
    }
    return Director::getInstance()->convertToWorld({static_cast<float>(x), static_cast<float>(y)});
}

void Script::tap(CommandLine& line) {
    // Quoted text goes to the label search, anything else is read as a point.
    line.atText() ? driver_.tapText(line.word()) : driver_.touch.tap(readPoint(line));
}

void Script::drag(CommandLine& line) {
    const Vec2 from = readPoint(line);
    const Vec2 to = readPoint(line);
    driver_.touch.drag(from, to, line.amount());
}

void Script::playMonkey(CommandLine& line) {
    const double count = line.amount();
    // Amounts may have fractions, so 2.5 gets this far and is refused here, while 20 passes.
    if (count != std::floor(count)) throw std::runtime_error("a count is a whole number");
    // The same monkey serves the whole script; it gets its seed once, not with each command.
    monkey_.play(std::lround(count));
    output_ << "events " << monkey_.eventCount() << '\n';
}

void Script::printTexts() {
    for (const auto& [text, center] : driver_.visibleTexts()) {
        // The reverse of the conversion in `readPoint`, rounded to whole pixels.
        const Vec2 pixel = Director::getInstance()->convertToView(center);
        output_ << CommandLine::quote(text) << ' ' << std::lround(pixel.x) << ' ' << std::lround(pixel.y) << '\n';
    }
}

void Script::printStats() {
    long totalPages = 0;
    long residentPages = 0;
    // The second field is the resident size in pages: 2,560 pages of 4,096 bytes print as 10240
    // kB. If the file cannot be read, 0 is printed.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    output_ << "objects " << Ref::liveCount() << "\nrss_kb " << residentPages * sysconf(_SC_PAGESIZE) / 1024 << '\n';
}

}  // namespace drive
