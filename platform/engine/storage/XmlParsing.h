#pragma once

#include <string_view>

namespace tinyxml2 {
class XMLDocument;
}  // namespace tinyxml2

namespace engine {

/// Parses `xml` into a new document. False, with the document left empty, for malformed text, for a tag with more than
/// 1000 attributes, and for more than 1000 broken character references. The library compares each attribute with all
/// the others, and searches the rest of a text for each reference's end, so either would stall it on a large file.
bool parseXml(tinyxml2::XMLDocument& document, std::string_view xml);

}  // namespace engine
