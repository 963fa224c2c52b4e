#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace firebase {

/// A value of the realtime database. No conversion fails: null and maps read as 0, false or "".
class Variant {
public:
    using Map = std::map<std::string, Variant>;

    enum class Type { Null = 0, Bool = 1, Int64 = 2, Double = 3, String = 4, Map = 5 };

    Variant() = default;
    Variant(bool flag) : content_(flag) {}
    Variant(int number) : content_(int64_t{number}) {}
    Variant(int64_t number) : content_(number) {}
    Variant(double number) : content_(number) {}
    Variant(const char* text) : content_(std::string(text)) {}
    Variant(std::string text) : content_(std::move(text)) {}
    Variant(Map entries);

    Type type() const { return static_cast<Type>(content_.index()); }
    bool is_null() const { return type() == Type::Null; }

    bool AsBool() const;
    int64_t AsInt64() const;
    double AsDouble() const;
    std::string AsString() const;
    /// Empty for any other type.
    const Map& map() const;

    /// Integers and doubles are one kind; other types never equal each other.
    bool operator==(const Variant& other) const;
    /// The order of queries: null, false, true, numbers, texts, and last the maps, which all tie.
    bool sortsBefore(const Variant& other) const;

private:
    bool isNumber() const { return type() == Type::Int64 || type() == Type::Double; }

    // In the order of Type. Copies share a map, which never changes.
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<const Map>> content_;
};

}  // namespace firebase
