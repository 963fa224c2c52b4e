#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value, std::less<>>;
using ValueIntMap = std::map<int, Value>;

/// A scalar, a text or a container of further values. Copies are deep, and no conversion fails: none reads as 0,
/// false or "", a text as its leading number, and a container asked for as anything else as the empty result.
class Value {
public:
    enum class Kind { None, Byte, Int, Unsigned, Float, Double, Bool, Text, Vector, Map, IntMap };

    Value();
    explicit Value(uint8_t number);
    explicit Value(int number);
    explicit Value(unsigned number);
    explicit Value(float number);
    explicit Value(double number);
    explicit Value(bool flag);
    /// Null gives the empty text.
    explicit Value(const char* text);
    explicit Value(std::string text);
    explicit Value(ValueVector elements);
    explicit Value(ValueMap entries);
    explicit Value(ValueIntMap entries);
    /// Any other pointer would silently become a bool.
    explicit Value(const void*) = delete;

    Value(const Value& other);
    /// Leaves `other` none.
    Value(Value&& other) noexcept;
    /// `other` may be one of this value's own children.
    Value& operator=(Value other) noexcept;
    ~Value();

    Kind kind() const { return static_cast<Kind>(content_.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool isNumber() const { return kind() >= Kind::Byte && kind() <= Kind::Double; }
    bool isText() const { return kind() == Kind::Text; }
    bool isVector() const { return kind() == Kind::Vector; }
    bool isMap() const { return kind() == Kind::Map; }

    uint8_t asByte() const;
    int asInt() const;
    unsigned asUnsigned() const;
    float asFloat() const;
    double asDouble() const;
    /// A text is true unless it is "0" or "false".
    bool asBool() const;
    /// Whole reals give plain digits, others 7 (float) or 16 (double) significant ones.
    std::string asString() const;

    // A temporary gives its container away, so that a loop over `parse().asVector()` is safe.
    const ValueVector& asVector() const&;
    const ValueMap& asMap() const&;
    const ValueIntMap& asIntMap() const&;
    ValueVector asVector() &&;
    ValueMap asMap() &&;

    /// The container, to change in place. A value of another kind first becomes an empty one.
    ValueVector& editVector();
    ValueMap& editMap();

    /// The entry of a map; none when there is no such entry or this is no map.
    const Value& operator[](std::string_view key) const;

    /// Indented text for logs.
    std::string getDescription() const;

    /// Values of different kinds are never equal.
    bool operator==(const Value& other) const;

private:
    // In the order of Kind. The containers are owned, and never null.
    std::variant<std::monostate, uint8_t, int, unsigned, float, double, bool, std::string, ValueVector*, ValueMap*,
                 ValueIntMap*>
        content_;
};

/// The entry of `key`, or none; it never inserts.
const Value& valueAt(const ValueMap& map, std::string_view key);

std::ostream& operator<<(std::ostream& stream, const Value& value);

}  // namespace engine
