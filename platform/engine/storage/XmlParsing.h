#pragma once

#include <string_view>

namespace tinyxml2 {
class XMLDocument;
}  // namespace tinyxml2

namespace engine {

/// Parses `xml` into a new document. False, with the document left empty, for malformed text and for a tag with more
/// than 1000 attributes: the library compares each with all the others, and so would stall for minutes on a megabyte.
bool parseXml(tinyxml2::XMLDocument& document, std::string_view xml);

}  // namespace engine
