#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// A C++ file of the product, without its comments, for tests that must see the code that no test runs.
class SourceFile {
public:
    /// A word, a literal with its quotes, or one other character.
    using Token = std::string;
    using Expression = std::span<const Token>;

    /// A name with parentheses after it, so a declaration too.
    struct Call {
        std::string function;
        /// What stands in front of "::", if anything.
        std::string scope;
        /// The token in front of the name and its scope.
        std::string before;
        std::vector<Expression> arguments;
    };

    static const std::vector<SourceFile>& all();

    /// The text between the quotes; nothing for a token that is no string literal.
    static std::optional<std::string> textOf(const Token& token);

    SourceFile(std::string name, std::string_view code);

    /// Without its folder.
    const std::string& name() const { return name_; }
    /// The class to which it belongs.
    std::string stem() const { return name_.substr(0, name_.find('.')); }

    const std::vector<Token>& tokens() const { return tokens_; }
    std::vector<std::string> literals() const;
    std::vector<Call> calls() const;

    /// The value of a literal, or of a `char[]` constant of this file or of a header. Nothing for anything else.
    std::optional<std::string> evaluate(Expression expression) const;

private:
    std::optional<std::string> constant(const Token& name) const;
    std::vector<Expression> argumentsAt(size_t parenthesis) const;

    std::string name_;
    std::vector<Token> tokens_;
    std::map<std::string, std::string> constants_;
};

}  // namespace support
