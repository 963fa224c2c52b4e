#pragma once

#include <string>
#include <utility>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The value of one document field. A plain one has the empty type. The special types, which the factories make, act
/// only in the bridge's one-field `updateData`; everywhere else just the value is sent.
class QXFBFSValue : public QXObject {
    QX_CLASS(QXFBFSValue, QXObject)

public:
    static QXFBFSValue* fieldValueForIntegerIncrement(int amount);
    static QXFBFSValue* fieldValueForDoubleIncrement(double amount);
    static QXFBFSValue* fieldValueForServerTimestamp();
    static QXFBFSValue* fieldValueForDelete();

    using Super::init;
    virtual QXFBFSValue* init(Value value);
    virtual QXFBFSValue* init(Value value, const std::string& valueType);

    virtual std::string getValueType() const { return valueType_; }
    virtual void setValueType(std::string valueType) { valueType_ = std::move(valueType); }
    virtual Value getValue() const { return value_; }
    virtual void setValue(Value value) { value_ = std::move(value); }

    virtual QXFBFSValue* clone() const;

private:
    std::string valueType_;
    Value value_;
};

}  // namespace qorvex
