#pragma once

#include "qorvex/ui/controls/QVStepperField.h"
#include "service/Namespace.h"

namespace qorvex {
class QXColor;
}

namespace service {

/// A stepper that counts from 1, drawn as a white field between two coloured blocks.
class ZRCStepperField : public QVStepperField {
    QX_CLASS(ZRCStepperField, QVStepperField)

public:
    ZRCStepperField();

    using Super::init;
    ZRCStepperField* init(const Rect& frame) override;

    // Both are read at the first entry into the scene, where null gives way to the theme's. Without a colour from
    // either, that part keeps the plain stepper's look.

    virtual QXColor* getButtonColor() const { return buttonColor_; }
    virtual void setButtonColor(QXColor* color);
    virtual QXColor* getButtonTextColor() const { return buttonTextColor_; }
    virtual void setButtonTextColor(QXColor* color);

    void layerDidAdd() override;

private:
    void restyleButton(QVButton& button);

    RefPtr<QXColor> buttonColor_;
    RefPtr<QXColor> buttonTextColor_;
};

}  // namespace service
