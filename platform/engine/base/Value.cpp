/*
 * Implements a value that holds nothing, a number, a flag, a text or one of three containers, all
 * in one variant. Containers sit behind owning plain pointers, so copying, moving and destroying
 * treat them explicitly. The const readers convert what is held and fall back to 0, an empty text
 * or a shared empty container, while the edit methods replace a value of another kind. describe
 * walks nested containers for getDescription and the stream operator.
 */
#include "platform/engine/base/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <type_traits>
#include <utility>

#include "platform/engine/base/SaturatingCast.h"

namespace engine {
namespace {

// Never destroyed: Java threads outlive static destructors.
template <class T>
const T& empty() {
    static const T* const instance = new T;
    return *instance;
}

// The reference points into the value when it holds this container, so it lasts no longer than
// that content.
template <class Container, class Content>
const Container& containerOrEmpty(const Content& content) {
    const auto* held = std::get_if<Container*>(&content);
    return held ? **held : empty<Container>();
}

// Integers and flags are cast, so unsigned 4294967295 becomes int -1, while reals and texts
// saturate: the text "3000000000" gives int 2147483647.
template <class Integer, class Content>
Integer toInteger(const Content& content) {
    return std::visit(
        []<class T>(const T& held) -> Integer {
            if constexpr (std::is_integral_v<T>) {
                return static_cast<Integer>(held);
            } else if constexpr (std::is_floating_point_v<T>) {
                return saturatingCast<Integer>(held);
            } else if constexpr (std::is_same_v<T, std::string>) {
                // Only the leading decimal integer counts: "12.7" gives 12, and a text that starts
                // with no number gives 0.
                return saturatingCast<Integer>(static_cast<double>(std::strtoll(held.c_str(), nullptr, 10)));
            } else {
                return 0;
            }
        },
        content);
}

std::string printReal(double number, int digits) {
    char text[400];  // the largest double has 309 digits
    const bool isWhole = std::isfinite(number) && number == std::trunc(number);
    // Whole numbers print in full without an exponent, others with the given count of significant
    // digits: 2.0 gives 2, and 0.1F with 7 digits gives 0.1.
    std::snprintf(text, sizeof text, isWhole ? "%.*f" : "%.*g", isWhole ? 0 : digits, number);
    return text;
}

// The text starts on the current line and ends without a line break, which addLine supplies for
// children. Depth counts the tabs before the closing bracket; children get one more.
void describe(const Value& value, size_t depth, std::string& text) {
    const auto addLine = [&](const std::string& label, const Value& child) {
        text.append(depth + 1, '\t').append(label).append(": ");
        describe(child, depth + 1, text);
        text += '\n';
    };
    switch (value.kind()) {
    case Value::Kind::Vector: {
        text += "[\n";
        size_t index = 0;
        for (const Value& element : value.asVector()) addLine(std::to_string(index++), element);
        text.append(depth, '\t') += ']';
        break;
    }
    case Value::Kind::Map:
    case Value::Kind::IntMap:
        text += "{\n";
        for (const auto& [key, entry] : value.asMap()) addLine(key, entry);
        for (const auto& [key, entry] : value.asIntMap()) addLine(std::to_string(key), entry);
        text.append(depth, '\t') += '}';
        break;
    default: text += value.asString();
    }
}

}  // namespace

Value::Value() = default;
Value::Value(uint8_t number) : content_(number) {}
Value::Value(int number) : content_(number) {}
Value::Value(unsigned number) : content_(number) {}
Value::Value(float number) : content_(number) {}
Value::Value(double number) : content_(number) {}
Value::Value(bool flag) : content_(flag) {}
// Null becomes an empty text. Without this overload a literal would turn into a bool, as pointers
// convert to that first.
Value::Value(const char* text) : content_(std::string(text ? text : "")) {}
Value::Value(std::string text) : content_(std::move(text)) {}
Value::Value(ValueVector elements) : content_(new ValueVector(std::move(elements))) {}
Value::Value(ValueMap entries) : content_(new ValueMap(std::move(entries))) {}
Value::Value(ValueIntMap entries) : content_(new ValueIntMap(std::move(entries))) {}

Value::Value(const Value& other) : content_(other.content_) {
    std::visit(
        []<class T>(T& held) {
            // The variant has copied only the pointer, so the container is duplicated here; its
            // elements do the same for theirs.
            if constexpr (std::is_pointer_v<T>) held = new std::remove_pointer_t<T>(*held);
        },
        content_);
}

Value::Value(Value&& other) noexcept : content_(std::move(other.content_)) {
    // Moving leaves the pointer in the source as well, and both destructors would delete it.
    other.content_ = std::monostate();
}

// The parameter is already a separate value, so a container may be assigned a copy of its own
// element; the old content goes with the parameter.
Value& Value::operator=(Value other) noexcept {
    content_.swap(other.content_);
    return *this;
}

Value::~Value() {
    std::visit(
        []<class T>(T& held) {
            if constexpr (std::is_pointer_v<T>) delete held;
        },
        content_);
}

uint8_t Value::asByte() const {
    // Keeps the low 8 bits of the int: 300 gives 44 and -1 gives 255.
    return static_cast<uint8_t>(asInt());
}

int Value::asInt() const {
    return toInteger<int>(content_);
}

unsigned Value::asUnsigned() const {
    return toInteger<unsigned>(content_);
}

float Value::asFloat() const {
    // A text is parsed straight to float, since a detour through double could round twice.
    return isText() ? std::strtof(std::get<std::string>(content_).c_str(), nullptr) : static_cast<float>(asDouble());
}

double Value::asDouble() const {
    return std::visit(
        []<class T>(const T& held) -> double {
            if constexpr (std::is_arithmetic_v<T>) {
                return held;
            } else if constexpr (std::is_same_v<T, std::string>) {
                return std::strtod(held.c_str(), nullptr);
            } else {
                return 0;
            }
        },
        content_);
}

bool Value::asBool() const {
    // Texts are compared, not parsed, so "0.0" is true.
    if (const auto* text = std::get_if<std::string>(&content_)) return *text != "0" && *text != "false";
    return asDouble() != 0;
}

std::string Value::asString() const {
    switch (kind()) {
    case Kind::Byte:
    case Kind::Int: return std::to_string(asInt());
    case Kind::Unsigned: return std::to_string(asUnsigned());
    case Kind::Float: return printReal(asDouble(), 7);
    case Kind::Double: return printReal(asDouble(), 16);
    case Kind::Bool: return asBool() ? "true" : "false";
    case Kind::Text: return std::get<std::string>(content_);
    default: return {};
    }
}

const ValueVector& Value::asVector() const& {
    return containerOrEmpty<ValueVector>(content_);
}

const ValueMap& Value::asMap() const& {
    return containerOrEmpty<ValueMap>(content_);
}

const ValueIntMap& Value::asIntMap() const& {
    return containerOrEmpty<ValueIntMap>(content_);
}

ValueVector Value::asVector() && {
    // Moves the contents out; a value of another kind has by then become an empty vector, so the
    // result is empty.
    return std::move(editVector());
}

ValueMap Value::asMap() && {
    return std::move(editMap());
}

// Content of another kind is lost here. The reference holds until the value is assigned, moved
// from or destroyed.
ValueVector& Value::editVector() {
    if (!isVector()) *this = Value(ValueVector());
    return *std::get<ValueVector*>(content_);
}

ValueMap& Value::editMap() {
    if (!isMap()) *this = Value(ValueMap());
    return *std::get<ValueMap*>(content_);
}

// A missing key and a value that is no map both give the shared empty value, so lookups can be
// chained without checks.
const Value& Value::operator[](std::string_view key) const {
    return valueAt(asMap(), key);
}

std::string Value::getDescription() const {
    std::string text;
    describe(*this, 0, text);
    return text;
}

bool Value::operator==(const Value& other) const {
    // Nothing is converted: int 1 differs from double 1.0.
    if (kind() != other.kind()) return false;
    switch (kind()) {
    // The variant would compare the addresses of containers, so their contents are compared
    // instead.
    case Kind::Vector: return asVector() == other.asVector();
    case Kind::Map: return asMap() == other.asMap();
    case Kind::IntMap: return asIntMap() == other.asIntMap();
    default: return content_ == other.content_;
    }
}

const Value& valueAt(const ValueMap& map, std::string_view key) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : empty<Value>();
}

std::ostream& operator<<(std::ostream& stream, const Value& value) {
    return stream << value.getDescription();
}

}  // namespace engine
