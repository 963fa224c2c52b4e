#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// A box that lets one engine value live in the containers, which hold only objects.
class QXValue : public QXObject, public Clonable {
    QX_CLASS(QXValue, QXObject)

public:
    /// `Other` stands for none, unsigned numbers and the containers.
    enum class Type { Other = 0, Byte = 1, Integer = 2, Float = 3, Double = 4, Boolean = 5, String = 6 };

    using Super::init;
    virtual QXValue* init(unsigned char number);
    virtual QXValue* init(int number);
    virtual QXValue* init(float number);
    virtual QXValue* init(double number);
    virtual QXValue* init(bool flag);
    virtual QXValue* init(const char* text);
    virtual QXValue* init(const std::string& text);
    virtual QXValue* init(const Value& value);
    virtual QXValue* init(const ValueMap& entries);
    virtual QXValue* init(const ValueVector& elements);

    void setValue(Value value);

    Type getType() const;
    uint8_t asByte() const { return value_.asByte(); }
    int asInt() const { return value_.asInt(); }
    float asFloat() const { return value_.asFloat(); }
    double asDouble() const { return value_.asDouble(); }
    bool asBool() const { return value_.asBool(); }
    std::string asString() const { return value_.asString(); }
    Value asValue() const { return value_; }
    ValueMap asValueMap() const { return value_.asMap(); }
    ValueVector asValueVector() const { return value_.asVector(); }

    QXValue* clone() const override;

private:
    Value value_;
};

}  // namespace qorvex
