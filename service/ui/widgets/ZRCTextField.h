#pragma once

#include "qorvex/ui/text/QVTextField.h"
#include "service/Namespace.h"

namespace service {

enum class ZRCTextFieldType { Editable = 0, Disabled = 1 };

/// A text field whose text is dark on its white box, and in the theme's text colour in label mode.
class ZRCTextField : public QVTextField {
    QX_CLASS(ZRCTextField, QVTextField)

public:
    ZRCTextField();

    using Super::init;
    ZRCTextField* init(const Rect& frame) override;
    virtual ZRCTextField* init(const Rect& frame, ZRCTextFieldType type);

    ZRCTextFieldType getType() const { return type_; }

    void setLabelMode(bool labelMode) override;

private:
    ZRCTextFieldType type_ = ZRCTextFieldType::Editable;
};

}  // namespace service
