/*
 * Turns the command line into `Options` and writes the help text for the same options. `parse`
 * walks the arguments once, hands each value to a small parser that checks it, and throws on the
 * first thing it cannot accept. The help comes from the table in `texts`, which is separate from
 * the chain of names in `parse`, so a new option has to be added to both.
 */
#include "platform/desktop/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace desktop {
namespace {

constexpr int shortestSide = 100;
constexpr int longestSide = 8192;

// The whole text has to be a number: "720px" stops short of the end, an overflow sets the error,
// and "-720" parses but falls below the range.
std::optional<float> parseSide(std::string_view text) {
    int side = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), side);
    if (error != std::errc() || end != text.end() || side < shortestSide || side > longestSide) return std::nullopt;
    return static_cast<float>(side);
}

// Splits at the first "x", so "720x1280" gives 720 by 1280, while "720x1280x2" fails because
// "1280x2" is no number.
engine::Size parseSize(std::string_view text) {
    if (const size_t cross = text.find('x'); cross != std::string_view::npos) {
        const auto width = parseSide(text.substr(0, cross));
        const auto height = parseSide(text.substr(cross + 1));
        if (width && height) return {*width, *height};
    }
    throw std::runtime_error("--size takes WxH, each from " + std::to_string(shortestSide) + " to " +
                             std::to_string(longestSide) + ", not \"" + std::string(text) + "\"");
}

// Cuts a locale name down to its language: "ko_KR.UTF-8" becomes "ko". What is left must be two or
// three lowercase letters, so "C" and "KO" are refused.
std::string parseLanguage(const std::string& text) {
    std::string code = text.substr(0, text.find_first_of("-_.@"));
    if (code.size() < 2 || code.size() > 3 || !std::ranges::all_of(code, [](char c) { return c >= 'a' && c <= 'z'; })) {
        throw std::runtime_error("--lang takes a language code such as en or ko, not \"" + text + "\"");
    }
    return code;
}

}  // namespace

// When an option is repeated, the last one wins. `--help` does not end the walk, so a bad option
// after it still throws.
Options Options::parse(std::span<const std::string> arguments) {
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& name = *next++;
        // Takes the next argument whatever it looks like: in "--size --help" the second word is
        // the size, and is refused as one. `name` refers to the argument itself, so it stays valid
        // as `next` moves on.
        const auto value = [&] {
            if (next == arguments.end() || next->empty()) throw std::runtime_error(name + " needs a value");
            return *next++;
        };
        if (name == "--size") {
            options.size = parseSize(value());
        } else if (name == "--lang") {
            options.language = parseLanguage(value());
        } else if (name == "--data-dir") {
            options.dataDirectory = value();
        } else if (name == "--settings") {
            options.settingsFile = value();
        } else if (name == "--help") {
            options.wantsHelp = true;
        } else {
            throw std::runtime_error("unknown option \"" + name + "\"; --help lists the options");
        }
    }
    return options;
}

std::vector<Options::Text> Options::texts(const Defaults& defaults) {
    return {
        {"--size", "WxH", "the screen's size in pixels", defaults.size},
        {"--lang", "CODE", "the language, such as en or ko", "your locale's"},
        {"--data-dir", "DIR", "where lists, results and preferences are kept", defaults.dataDirectory},
        {"--settings", "FILE", "a JSON file laid over the default settings", ""},
        {"--help", "", "show this text", ""},
    };
}

std::string_view Options::summary() {
    return "A ladder lottery. The mouse is the finger and Escape is Back.";
}

std::string Options::description(const Defaults& defaults) {
    const auto synopsis = [](const Text& text) {
        return text.argument.empty() ? std::string(text.name)
                                     : std::string(text.name) + ' ' + std::string(text.argument);
    };
    const std::vector<Text> list = texts(defaults);
    size_t width = 0;
    // The widest synopsis sets the column, so the subtraction below cannot go under zero. With
    // "--settings FILE" at 15 characters, "--size WxH" at 10 gets 7 spaces after it.
    for (const Text& text : list) width = std::max(width, synopsis(text).size());

    std::string lines;
    for (const Text& text : list) {
        const std::string start = synopsis(text);
        lines.append("  ").append(start).append(width + 2 - start.size(), ' ').append(text.meaning);
        if (!text.fallback.empty()) lines.append(" (default: ").append(text.fallback).append(")");
        lines += '\n';
    }
    return lines;
}

}  // namespace desktop
