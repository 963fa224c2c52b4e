#include "qorvex/foundation/values/QXValue.h"

#include <utility>

namespace qorvex {

QXValue* QXValue::init(unsigned char number) {
    return init(Value(number));
}

QXValue* QXValue::init(int number) {
    return init(Value(number));
}

QXValue* QXValue::init(float number) {
    return init(Value(number));
}

QXValue* QXValue::init(double number) {
    return init(Value(number));
}

QXValue* QXValue::init(bool flag) {
    return init(Value(flag));
}

QXValue* QXValue::init(const char* text) {
    return init(Value(text));
}

QXValue* QXValue::init(const std::string& text) {
    return init(Value(text));
}

QXValue* QXValue::init(const ValueMap& entries) {
    return init(Value(entries));
}

QXValue* QXValue::init(const ValueVector& elements) {
    return init(Value(elements));
}

QXValue* QXValue::init(const Value& value) {
    setValue(value);
    return this;
}

void QXValue::setValue(Value value) {
    value_ = std::move(value);
}

QXValue::Type QXValue::getType() const {
    switch (value_.kind()) {
    case Value::Kind::Byte: return Type::Byte;
    case Value::Kind::Int: return Type::Integer;
    case Value::Kind::Float: return Type::Float;
    case Value::Kind::Double: return Type::Double;
    case Value::Kind::Bool: return Type::Boolean;
    case Value::Kind::Text: return Type::String;
    default: return Type::Other;
    }
}

QXValue* QXValue::clone() const {
    return Create()->init(value_);
}

}  // namespace qorvex
