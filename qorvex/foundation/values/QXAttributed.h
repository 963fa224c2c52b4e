#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// A bag of named text attributes.
class QXAttributed : public QXObject, public Clonable {
    QX_CLASS(QXAttributed, QXObject)

public:
    /// Reading a missing name adds it, holding none.
    Value objectForAttribute(const std::string& name);
    const ValueMap& getAttributes() const { return attributes_; }

    void addAttribute(const std::string& name, Value value);
    void removeAttribute(const std::string& name);
    void setAttributes(ValueMap attributes);
    /// Has no effect.
    void addAttributes(const ValueMap& attributes);

    QXAttributed* clone() const override;

private:
    ValueMap attributes_;
};

}  // namespace qorvex
