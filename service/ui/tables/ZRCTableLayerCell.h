#pragma once

#include <string>

#include "qorvex/screens/tables/QVTableLayerCell.h"
#include "service/Namespace.h"

namespace service {

/// Any number that the row's owner wants to keep on it.
enum class ZRCTableLayerCellType { Default = 0 };

/// A row whose text is indented, and in the theme's colour. Whoever makes the row still gives the text its frame.
class ZRCTableLayerCell : public QVTableLayerCell {
    QX_CLASS(ZRCTableLayerCell, QVTableLayerCell)

public:
    ZRCTableLayerCell();

    using Super::init;
    ZRCTableLayerCell* init(const std::string& identifier) override;
    virtual ZRCTableLayerCell* init(const std::string& identifier, ZRCTableLayerCellType type);

    virtual ZRCTableLayerCellType getCellType() const { return cellType_; }
    virtual void setCellType(ZRCTableLayerCellType type) { cellType_ = type; }

private:
    ZRCTableLayerCellType cellType_ = ZRCTableLayerCellType::Default;
};

}  // namespace service
