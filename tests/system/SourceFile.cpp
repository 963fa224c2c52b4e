/*
 * Breaks the product's sources into tokens and finds string literals, calls and constant texts
 * among them by pattern, without parsing the language. The files are read once, on first use;
 * constructing one drops blanks and comments, joins neighbouring literals and then records its
 * constants. Calls hand out their arguments as views into the tokens, so those views are valid
 * only as long as the tokens they came from. Evaluating such a view may look into the headers of
 * all files.
 */
#include "tests/system/SourceFile.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/engine/storage/FileUtils.h"

namespace support {
namespace {

// Folders below the source directory. Each must exist, since iterating over a missing one throws.
constexpr const char* levels[] = {"platform", "qorvex", "service", "community", "game"};

bool isInWord(char character) {
    return std::isalnum(static_cast<unsigned char>(character)) || character == '_';
}

// Counts the ending in. Without one, the rest of the code is taken, so the caller still reaches
// the end.
size_t lengthThrough(std::string_view code, std::string_view ending) {
    const size_t position = code.find(ending);
    return position == std::string_view::npos ? code.size() : position + ending.size();
}

size_t tokenLength(std::string_view code) {
    if (code.starts_with("R\"")) {
        // For R"script(a)script" the delimiter is "script", and the token runs through )script and
        // the quote after it. Such a token starts with R, so textOf() does not take it for a
        // literal.
        return lengthThrough(code, std::string(")").append(code.substr(2, code.find('(') - 2)).append("\""));
    }
    size_t length = 1;
    // A backslash skips the character after it, so an escaped quote does not end the literal. The
    // limit covers a literal that is never closed.
    if (code[0] == '"' || code[0] == '\'') {
        while (length < code.size() && code[length] != code[0]) length += code[length] == '\\' ? 2 : 1;
        return std::min(length + 1, code.size());
    }
    // Keeps 1'000 in one token; otherwise its quote would open a character literal.
    const bool isNumber = code[0] >= '0' && code[0] <= '9';
    const auto continues = [&](char next) { return isInWord(next) || (isNumber && next == '\''); };
    while (isInWord(code[0]) && length < code.size() && continues(code[length])) ++length;
    return length;
}

}  // namespace

const std::vector<SourceFile>& SourceFile::all() {
    static const std::vector<SourceFile> files = [] {
        std::vector<SourceFile> found;
        for (const char* level : levels) {
            const auto folder = std::filesystem::path(SOURCE_DIRECTORY) / level;
            for (const std::filesystem::path& path : std::filesystem::recursive_directory_iterator(folder)) {
                if (path.extension() != ".cpp" && path.extension() != ".h") continue;
                // A file that cannot be read throws here, so no test passes by overlooking it.
                found.emplace_back(path.filename(), engine::FileUtils::getInstance()->readFile(path).value());
            }
        }
        return found;
    }();
    return files;
}

// Only the quotes are removed; escapes stay as they are written in the source.
std::optional<std::string> SourceFile::textOf(const Token& token) {
    return token.starts_with('"') ? std::optional(token.substr(1, token.size() - 2)) : std::nullopt;
}

SourceFile::SourceFile(std::string name, std::string_view code) : name_(std::move(name)) {
    for (size_t length = 0; !code.empty(); code.remove_prefix(length)) {
        if (code[0] == ' ' || code[0] == '\n') {
            length = 1;
        } else if (code[0] == '/' && (code.starts_with("//") || code.starts_with("/*"))) {
            length = lengthThrough(code, code[1] == '/' ? "\n" : "*/");
        } else {
            length = tokenLength(code);
            const bool joins = code[0] == '"' && !tokens_.empty() && tokens_.back().starts_with('"');
            // The closing quote gives way to the next literal without its opening one: "ab" and
            // "cd" become "abcd".
            if (joins) tokens_.back().replace(tokens_.back().size() - 1, 1, code.substr(1, length - 1));
            if (!joins) tokens_.emplace_back(code.substr(0, length));
        }
    }
    // In char name[] = "text" the literal is the sixth token, with the name four before it and
    // "char" five before. This runs after all joining, so the constant has its whole text.
    for (size_t i = 5; i < tokens_.size(); ++i) {
        if (tokens_[i][0] == '"' && tokens_[i - 5] == "char" && tokens_[i - 3] == "[") {
            constants_.emplace(tokens_[i - 4], *textOf(tokens_[i]));
        }
    }
}

std::vector<std::string> SourceFile::literals() const {
    std::vector<std::string> texts;
    for (const Token& token : tokens_) {
        if (token[0] == '"') texts.push_back(*textOf(token));
    }
    return texts;
}

std::vector<SourceFile::Call> SourceFile::calls() const {
    std::vector<Call> found;
    // Starts at 5 because a scoped call looks back five tokens. In "return Foo::bar(x)" the
    // function is "bar", the scope "Foo" and the token before "return". Keywords with parentheses,
    // such as "if", are found too.
    for (size_t i = 5; i < tokens_.size(); ++i) {
        if (tokens_[i][0] != '(' || !isInWord(tokens_[i - 1][0])) continue;
        const bool isScoped = tokens_[i - 2] == ":" && tokens_[i - 3] == ":";
        found.push_back(
            {tokens_[i - 1], isScoped ? tokens_[i - 4] : "", tokens_[i - (isScoped ? 5 : 2)], argumentsAt(i)});
    }
    return found;
}

std::vector<SourceFile::Expression> SourceFile::argumentsAt(size_t parenthesis) const {
    std::vector<Expression> arguments;
    size_t start = parenthesis + 1;
    int depth = 1;
    for (size_t i = start; depth > 0 && i < tokens_.size(); ++i) {
        const char first = tokens_[i][0];
        if (first == '(' || first == '{' || first == '[') ++depth;
        if (first == ')' || first == '}' || first == ']') --depth;
        // Only commas outside inner brackets separate: f(a, g(b, c)) has the arguments "a" and
        // "g(b, c)". Empty ones are left out, so f() has none.
        if (i > start && (depth == 0 || (depth == 1 && first == ','))) {
            arguments.emplace_back(&tokens_[start], i - start);
            start = i + 1;
        }
    }
    return arguments;
}

std::optional<std::string> SourceFile::evaluate(Expression expression) const {
    while (expression.size() > 3 && expression[1] == ":") expression = expression.subspan(3);
    // With the scopes stripped, "a::b::name" is down to one token. Anything longer is a computed
    // value.
    if (expression.size() != 1) return std::nullopt;
    if (auto text = textOf(expression[0])) return text;
    if (auto text = constant(expression[0])) return text;
    const auto declaresIt = [&](const Token& a, const Token& b) {
        return b == expression[0] && (a == "*" || a == "&");
    };
    // A pointer or reference of that name in this file may hide the constant of a header, so its
    // value counts as unknown.
    if (std::ranges::adjacent_find(tokens_, declaresIt) != tokens_.end()) return std::nullopt;
    for (const SourceFile& header : all()) {
        if (auto text = header.name_.ends_with(".h") ? header.constant(expression[0]) : std::nullopt) return text;
    }
    return std::nullopt;
}

std::optional<std::string> SourceFile::constant(const Token& name) const {
    const auto found = constants_.find(name);
    return found != constants_.end() ? std::optional(found->second) : std::nullopt;
}

}  // namespace support
