#include "platform/engine/storage/XmlParsing.h"

#include <tinyxml2.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr size_t mostAttributes = 1000;
constexpr size_t mostBrokenReferences = 1000;

/// What starts like a tag but holds no attributes. The first that fits counts.
constexpr struct {
    std::string_view opening, closing;
} otherMarkup[] = {{"?", "?>"}, {"!--", "-->"}, {"![CDATA[", "]]>"}, {"!", ">"}};

void skipPast(std::string_view& xml, std::string_view closing) {
    const size_t found = xml.find(closing);
    xml.remove_prefix(found == std::string_view::npos ? xml.size() : found + closing.size());
}

/// Skips the markup whose "<" was just read, and gives the number of its attributes.
size_t skipMarkup(std::string_view& xml) {
    for (const auto& [opening, closing] : otherMarkup) {
        if (!xml.starts_with(opening)) continue;
        xml.remove_prefix(opening.size());
        skipPast(xml, closing);
        return 0;
    }
    for (size_t attributes = 0;; ++attributes) {
        const size_t found = xml.find_first_of("\"'>");
        if (found == std::string_view::npos) {
            xml = {};
            return attributes;
        }
        const std::string_view mark = xml.substr(found, 1);
        xml.remove_prefix(found + 1);
        if (mark == ">") return attributes;
        skipPast(xml, mark);
    }
}

bool holdsCrowdedTag(std::string_view xml) {
    // A property list has hardly any attributes, and needs no closer look.
    if (std::cmp_less_equal(std::ranges::count(xml, '='), mostAttributes)) return false;
    for (skipPast(xml, "<"); !xml.empty(); skipPast(xml, "<")) {
        if (skipMarkup(xml) > mostAttributes) return true;
    }
    return false;
}

/// Counts each "&#" that is not followed by a number and its semicolon.
size_t countBrokenReferences(std::string_view xml) {
    size_t count = 0;
    for (skipPast(xml, "&#"); !xml.empty(); skipPast(xml, "&#")) {
        const bool isHexadecimal = xml.starts_with('x');
        const size_t end =
            isHexadecimal ? xml.find_first_not_of("0123456789abcdefABCDEF", 1) : xml.find_first_not_of("0123456789");
        if (end == std::string_view::npos || xml[end] != ';') ++count;
    }
    return count;
}

}  // namespace

bool parseXml(tinyxml2::XMLDocument& document, std::string_view xml) {
    if (holdsCrowdedTag(xml) || countBrokenReferences(xml) > mostBrokenReferences) return false;
    return document.Parse(xml.data(), xml.size()) == tinyxml2::XML_SUCCESS;
}

}  // namespace engine
