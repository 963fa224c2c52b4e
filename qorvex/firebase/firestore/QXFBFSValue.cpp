#include "qorvex/firebase/firestore/QXFBFSValue.h"

namespace qorvex {

QXFBFSValue* QXFBFSValue::fieldValueForIntegerIncrement(int amount) {
    return Create()->init(Value(amount), "fieldValueForIntegerIncrement");
}

QXFBFSValue* QXFBFSValue::fieldValueForDoubleIncrement(double amount) {
    return Create()->init(Value(amount), "fieldValueForDoubleIncrement");
}

QXFBFSValue* QXFBFSValue::fieldValueForServerTimestamp() {
    return Create()->init(Value(), "fieldValueForServerTimestamp");
}

QXFBFSValue* QXFBFSValue::fieldValueForDelete() {
    return Create()->init(Value(), "fieldValueForDelete");
}

QXFBFSValue* QXFBFSValue::init(Value value) {
    value_ = std::move(value);
    return this;
}

QXFBFSValue* QXFBFSValue::init(Value value, const std::string& valueType) {
    valueType_ = valueType;
    return init(std::move(value));
}

QXFBFSValue* QXFBFSValue::clone() const {
    return Create()->init(value_, valueType_);
}

}  // namespace qorvex
