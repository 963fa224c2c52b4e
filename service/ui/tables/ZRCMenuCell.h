#pragma once

#include <string>

#include "qorvex/screens/tables/QVTableLayerCell.h"
#include "service/Namespace.h"

namespace qorvex {
class QVMenu;
}

namespace service {

/// A row of a `QVMenu`: a white, centred title on the theme's button colour.
class ZRCMenuCell : public QVTableLayerCell {
    QX_CLASS(ZRCMenuCell, QVTableLayerCell)

public:
    ZRCMenuCell();

    using Super::init;
    /// The row takes the menu's touch depth.
    virtual ZRCMenuCell* init(QVMenu* menu, const std::string& identifier);

    /// Not retained.
    virtual QVMenu* getMenuDelegate() const { return menuDelegate_; }
    virtual void setMenuDelegate(QVMenu* menu) { menuDelegate_ = menu; }

    void layerDidAdd() override;

private:
    QVMenu* menuDelegate_ = nullptr;
};

}  // namespace service
