/*
 * Converts and compares database values. Numeric conversions meet in AsDouble, which also reads
 * texts, while the two comparisons treat integers and doubles as one kind and need care with maps,
 * which are held by pointer.
 */
#include "platform/firebase/Variant.h"

#include <cstdlib>

#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/base/Value.h"

namespace firebase {

Variant::Variant(Map entries) : content_(std::make_shared<const Map>(std::move(entries))) {}

bool Variant::AsBool() const {
    // Goes by the text, not its number: "0" is true here, though AsInt64 gives 0.
    if (const auto* text = std::get_if<std::string>(&content_)) return !text->empty() && *text != "false";
    return AsDouble() != 0;
}

int64_t Variant::AsInt64() const {
    // Returned directly, since a double cannot hold every integer beyond 2^53.
    if (const auto* integer = std::get_if<int64_t>(&content_)) return *integer;
    return engine::saturatingCast<int64_t>(AsDouble());
}

double Variant::AsDouble() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(content_);
    case Type::Int64: return static_cast<double>(std::get<int64_t>(content_));
    case Type::Double: return std::get<double>(content_);
    // Reads a leading number and ignores the rest: "12abc" gives 12, and "abc" gives 0.
    case Type::String: return std::strtod(std::get<std::string>(content_).c_str(), nullptr);
    default: return 0;
    }
}

std::string Variant::AsString() const {
    switch (type()) {
    case Type::Bool: return AsBool() ? "true" : "false";
    case Type::Int64: return std::to_string(AsInt64());
    case Type::Double: return engine::Value(AsDouble()).asString();
    case Type::String: return std::get<std::string>(content_);
    default: return {};
    }
}

const Variant::Map& Variant::map() const {
    static const Map empty;
    const auto* entries = std::get_if<std::shared_ptr<const Map>>(&content_);
    return entries && *entries ? **entries : empty;
}

bool Variant::operator==(const Variant& other) const {
    if (type() != other.type()) return isNumber() && other.isNumber() && AsDouble() == other.AsDouble();
    // Compares maps by their entries; comparing the contents directly would compare pointers.
    return type() == Type::Map ? map() == other.map() : content_ == other.content_;
}

bool Variant::sortsBefore(const Variant& other) const {
    if (type() != other.type()) {
        return isNumber() && other.isNumber() ? AsDouble() < other.AsDouble() : type() < other.type();
    }
    // Without the type check, two maps would be ordered by address.
    return type() != Type::Map && content_ < other.content_;
}

}  // namespace firebase
