#pragma once

#include "platform/engine/base/Ref.h"

/// An XML element as a `QXDictionary`. Its children stand under their names, several of one name in a `QXArray`;
/// everything else stands under the keys of `XMLNodeKey`.
namespace qorvex {

class QXDictionary;
class QXString;

namespace XMLNodeKey {
inline constexpr char name[] = "__name";
inline constexpr char attributes[] = "__attributes";
inline constexpr char text[] = "__text";
inline constexpr char comments[] = "__comments";
/// In front of the name of a single attribute.
inline constexpr char attributePrefix = '_';
}  // namespace XMLNodeKey

// Each gives null for a node that has none.
QXDictionary* attributesForNode(const QXDictionary& node);
QXDictionary* childNodesForNode(const QXDictionary& node);
/// Several texts are joined with line feeds.
QXString* innerTextForNode(const QXDictionary& node);

QXString* XMLEncodedString(const QXString* text);

/// An array gives one element for each of its objects, and an object that is no container gives an element that holds
/// its description. Siblings are separated by line feeds, and nothing is indented.
QXString* XMLStringForNode_withNodeName(const engine::Ref* node, const QXString* name);

}  // namespace qorvex
