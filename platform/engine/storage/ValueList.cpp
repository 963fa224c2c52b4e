/*
 * Turns a tree of values into an XML property list and back. Reading parses the whole text and
 * then builds values recursively from the first element inside the plist. Writing walks the values
 * and streams elements into a printer. The element's name carries the kind, but the integer kinds
 * share one name and so do the two real ones, so the exact kind may differ after a round trip.
 */
#include "platform/engine/storage/ValueList.h"

#include <tinyxml2.h>

#include <climits>

#include "platform/engine/storage/XmlParsing.h"

namespace engine {
namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLPrinter;

// GetText() gives null for an empty element, and a string must not be built from null.
std::string textOf(const XMLElement& element) {
    const char* text = element.GetText();
    return text ? text : "";
}

// Picks the first kind whose range holds the number: 7 becomes an int, 3000000000 an unsigned, and
// 5000000000 or -3000000000 stays a double. The range checks must precede the casts, which are
// undefined for numbers outside the target type.
Value readInteger(const XMLElement& element) {
    const double number = Value(textOf(element)).asDouble();
    if (number >= INT_MIN && number <= INT_MAX) return Value(static_cast<int>(number));
    if (number >= 0 && number <= UINT_MAX) return Value(static_cast<unsigned>(number));
    return Value(number);
}

// The parser refuses deep nesting, which bounds the recursion.
Value read(const XMLElement& element) {
    const std::string_view name = element.Name();
    if (name == "integer") return readInteger(element);
    if (name == "real") return Value(Value(textOf(element)).asDouble());
    if (name == "true" || name == "false") return Value(name == "true");
    if (name == "array") {
        ValueVector elements;
        for (auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
            elements.push_back(read(*child));
        }
        return Value(std::move(elements));
    }
    if (name == "dict") {
        ValueMap entries;
        for (auto* key = element.FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
            // A key belongs to the element right after it. In
            // <key>a</key><key>b</key><integer>1</integer>, "a" has no value and is left out,
            // while "b" gets 1. When a key occurs twice, the later entry wins.
            const XMLElement* entry = key->NextSiblingElement();
            if (entry && std::string_view(entry->Name()) != "key") entries[textOf(*key)] = read(*entry);
        }
        return Value(std::move(entries));
    }
    // Any other element name, not just "string", reads as text.
    return Value(textOf(element));
}

void write(XMLPrinter& printer, const Value& value);

void writeLeaf(XMLPrinter& printer, const char* name, const std::string& text) {
    printer.OpenElement(name);
    // The parser drops a text that is only white space, unless it is CDATA.
    if (!text.empty()) printer.PushText(text.c_str(), text.find_first_not_of(" \t\r\n") == std::string::npos);
    printer.CloseElement();
}

// Serves both kinds of map. Integer keys are written as text too, so such a map reads back with
// text keys.
template <class Map>
void writeDictionary(XMLPrinter& printer, const Map& entries) {
    printer.OpenElement("dict");
    for (const auto& [key, entry] : entries) {
        // write() puts out nothing for none, so its key has to go as well or it would stand
        // without a value.
        if (entry.isNone()) continue;
        writeLeaf(printer, "key", Value(key).asString());
        write(printer, entry);
    }
    printer.CloseElement();
}

void write(XMLPrinter& printer, const Value& value) {
    switch (value.kind()) {
    case Value::Kind::None: return;
    case Value::Kind::Byte:
    case Value::Kind::Int:
    case Value::Kind::Unsigned: return writeLeaf(printer, "integer", value.asString());
    case Value::Kind::Float:
    case Value::Kind::Double: return writeLeaf(printer, "real", value.asString());
    case Value::Kind::Bool: return writeLeaf(printer, value.asBool() ? "true" : "false", "");
    case Value::Kind::Text: return writeLeaf(printer, "string", value.asString());
    case Value::Kind::Map: return writeDictionary(printer, value.asMap());
    case Value::Kind::IntMap: return writeDictionary(printer, value.asIntMap());
    case Value::Kind::Vector:
        printer.OpenElement("array");
        // An element that is none leaves no gap: 1, none, 3 reads back as two elements.
        for (const Value& element : value.asVector()) write(printer, element);
        return printer.CloseElement();
    }
}

}  // namespace

Value readValueList(std::string_view xml) {
    tinyxml2::XMLDocument document;
    if (!parseXml(document, xml)) return {};
    const XMLElement* list = document.FirstChildElement("plist");
    // An empty plist, which is what writing none produces, reads as none again. Elements after the
    // first are ignored.
    return list && list->FirstChildElement() ? read(*list->FirstChildElement()) : Value();
}

std::string writeValueList(const Value& value) {
    XMLPrinter printer;
    printer.PushDeclaration(R"(xml version="1.0" encoding="UTF-8")");
    printer.OpenElement("plist");
    printer.PushAttribute("version", "1.0");
    write(printer, value);
    printer.CloseElement();
    // The text belongs to the printer, so it is copied into the returned string before the printer
    // goes.
    return printer.CStr();
}

}  // namespace engine
