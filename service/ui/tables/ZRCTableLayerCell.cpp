/*
 * Styles a row's text at construction, before any init has run; the inits then only pass on the
 * identifier and record the cell type.
 */
#include "service/ui/tables/ZRCTableLayerCell.h"

#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/theme/ZRCThemeManager.h"

namespace service {

namespace {

constexpr float indent = 10;
constexpr float wideIndent = 15;
constexpr ZRCServiceCode wideIndentCode = 2;

}  // namespace

ZRCTableLayerCell::ZRCTableLayerCell() {
    // With code 2 and a baseScale of 2 the inset is 30 on each side; with another code it is 20.
    const float side = (ZRCGlobal::serviceCode() == wideIndentCode ? wideIndent : indent) * QXDevice::baseScale;
    QVText* text = QVTableLayerCell::getTextLayer();
    text->setTextEdgeInsets({.left = side, .right = side});
    text->setAnchorPoint(Vec2::ZERO);
    text->setTextColor(ZRCThemeManager::getColor("text"));
}

ZRCTableLayerCell* ZRCTableLayerCell::init(const std::string& identifier) {
    return init(identifier, ZRCTableLayerCellType::Default);
}

ZRCTableLayerCell* ZRCTableLayerCell::init(const std::string& identifier, ZRCTableLayerCellType type) {
    Super::init(identifier);
    cellType_ = type;
    return this;
}

}  // namespace service
