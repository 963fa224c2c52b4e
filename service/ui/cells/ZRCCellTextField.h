#pragma once

#include "service/ui/cells/ZRCCell.h"

namespace qorvex {
class QVTextFieldDelegate;
}

namespace service {

class ZRCTextField;

/// A form row with a text field, which also gets the row's user object, so that its delegate can tell the rows apart.
class ZRCCellTextField : public ZRCCell {
    QX_CLASS(ZRCCellTextField, ZRCCell)

public:
    ZRCCellTextField();

    using Super::init;
    ZRCCellTextField* init(const std::string& identifier) override;

    ZRCTextField* getTextField() const { return textField_; }
    /// Not retained.
    void setDelegate(QVTextFieldDelegate* delegate);

    void setText(const std::string& text) override;
    void setUserObject(Ref* object) override;
    void layerDidAdd() override;
    void layoutSublayers() override;

private:
    RefPtr<ZRCTextField> textField_;
};

}  // namespace service
