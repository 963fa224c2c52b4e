// Writes the manual page ladder(6) from the option table that `--help` prints, so that the two cannot disagree.

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/desktop/Options.h"

namespace {

/// Text as roff reads it: a backslash or a hyphen taken literally, and no line that starts as a request.
std::string roff(std::string_view text) {
    std::string escaped = text.starts_with('.') || text.starts_with('\'') ? "\\&" : "";
    for (const char c : text) {
        if (c == '\\') {
            escaped += "\\e";
        } else if (c == '-') {
            escaped += "\\-";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

/// "the screen's size" reads as a sentence once it starts with a capital and ends with a full stop.
std::string sentence(std::string_view text) {
    std::string line = roff(text);
    if (!line.empty() && line[0] >= 'a' && line[0] <= 'z') line[0] = static_cast<char>(line[0] - 'a' + 'A');
    return line + '.';
}

}  // namespace

/// Usage: ladder-manual VERSION FILE.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Usage: ladder-manual VERSION FILE\n";
        return 1;
    }
    const std::string version = argv[1];
    std::ofstream page(argv[2]);
    page << ".TH LADDER 6 \"\" \"ladder " << roff(version) << "\" \"Games\"\n"
         << ".SH NAME\n"
            "ladder \\- the ladder lottery, in English and Korean\n"
            ".SH SYNOPSIS\n"
            ".B ladder\n"
            "[\\fIOPTION\\fR...]\n"
            ".SH DESCRIPTION\n"
         << roff(desktop::Options::summary()) << "\n"
         << ".SH OPTIONS\n";
    for (const auto& text : desktop::Options::texts()) {
        page << ".TP\n";
        if (text.argument.empty()) {
            page << ".B " << roff(text.name) << '\n';
        } else {
            page << ".BI " << roff(text.name) << " \" " << roff(text.argument) << "\"\n";
        }
        page << sentence(text.meaning) << '\n';
        if (!text.fallback.empty()) page << "Default: " << roff(text.fallback) << ".\n";
    }
    page << ".SH FILES\n"
            "Lists, results and preferences are kept in the data directory, which is\n"
            ".I $XDG_DATA_HOME/ladder\n"
            "(usually\n"
            ".IR ~/.local/share/ladder )\n"
            "unless\n"
            ".B \\-\\-data\\-dir\n"
            "names another.\n";
    page.close();
    return page ? 0 : 1;
}
