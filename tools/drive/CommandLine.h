#pragma once

#include <string>
#include <string_view>

namespace drive {

/// Reads one command from left to right. A text stands in double quotes, and knows the escapes \" \\ \n \t and \b.
/// Whatever is not there as asked throws `std::runtime_error`.
class CommandLine {
public:
    explicit CommandLine(std::string_view line);

    /// The text as a command would have to spell it.
    static std::string quote(std::string_view text);

    /// True also at a "#", which starts a comment.
    bool atEnd() const { return rest_.empty() || rest_.front() == '#'; }
    bool atText() const { return rest_.starts_with('"'); }

    /// A bare word, or a text.
    std::string word();
    double number();
    /// A number that is not negative.
    double amount();
    void expectEnd() const;

private:
    std::string text();
    void skip(size_t length);

    std::string_view rest_;
};

}  // namespace drive
