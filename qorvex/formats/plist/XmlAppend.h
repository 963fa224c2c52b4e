#pragma once

#include "platform/engine/base/Ref.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace qorvex {

class QXString;

/// With a `parent`, adds the object's property-list element to it. Without one, appends the object's description to
/// `accumulator`, indented for `level`.
///
/// Texts, numbers and boxed values all become `string` elements. Nulls are written only in a description, and dates
/// and other objects never; in a dictionary their key still is.
void xmlAppend(const engine::Ref* object, QXString* accumulator, int level, tinyxml2::XMLElement* parent,
               tinyxml2::XMLDocument* document);

}  // namespace qorvex
