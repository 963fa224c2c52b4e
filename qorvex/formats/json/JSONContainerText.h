#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qorvex {

/// Escapes a text for JSON: control bytes, the quote and the backslash become `\u00xx`, and nothing else changes.
std::string convert_string(std::string_view text);

/// The compact text of one JSON object or array, gathered item by item. Every JSON writer of the framework uses it.
class JSONContainerText {
public:
    /// The text of one value, or nothing for a value that is left out.
    using Item = std::optional<std::string>;

    static JSONContainerText object() { return {'{', '}'}; }
    static JSONContainerText array() { return {'[', ']'}; }

    static Item quoted(std::string_view text);
    /// Nothing unless the text is a JSON number, "true" or "false", which rules out NaN and infinity.
    static Item unquoted(std::string text);

    void addMember(std::string_view key, const Item& value);
    void addElement(const Item& value);

    /// With nothing added, "{}" or "[]".
    std::string nested() const;
    /// With nothing added, the empty text.
    std::string topLevel() const;

private:
    JSONContainerText(char opening, char closing) : opening_(opening), closing_(closing) {}

    char opening_;
    char closing_;
    std::string items_;
};

}  // namespace qorvex
