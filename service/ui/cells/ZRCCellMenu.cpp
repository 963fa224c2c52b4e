#include "service/ui/cells/ZRCCellMenu.h"

#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/QVLayerController.h"
#include "qorvex/ui/overlays/QVMenu.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"
#include "service/ui/widgets/ZRCButton.h"

namespace service {

namespace {

enum class Tag { Menu = 999911 };

constexpr Size buttonSize{80, 30};
constexpr float rowHeight = 44;
constexpr Color rowSeparatorColor{10, 10, 10};
constexpr char rowIdentifier[] = "cell";

/// Just under the navigation bar, from behind which the menu drops.
constexpr int menuZOrder = frontmostZOrder - 1;
constexpr int menuDepthAboveScreen = 2;

std::string titleAt(const QVMenu& menu, long row) {
    if (row < 0 || row >= std::ssize(menu.getItems())) return {};
    const auto* title = kindCast<QXValue>(menu.getItems()[static_cast<size_t>(row)].get());
    return title ? title->asString() : "";
}

QVTableLayerCell* makeRow(const QVMenu& menu, float width) {
    const Rect bounds{0, 0, width, menu.getRowHeight()};
    QVTableLayerCell* cell = QVTableLayerCell::Create()->init(rowIdentifier);
    cell->setTouchDepth(menu.getTouchDepth());
    cell->setSeparatorColor(QXColor::Create()->init(rowSeparatorColor));
    addColorBlock(*cell, ZRCThemeManager::getColor("button"), bounds);

    QVText* label = cell->getTextLayer();
    label->setFrame(bounds);
    label->setTextAlign(QXAlign::Center);
    label->setTextEdgeInsets({});
    label->setTextColor(QXColor::Create()->init(Color::WHITE));
    return cell;
}

QVTableLayerCell* rowAt(QVMenu* menu, QVTableLayer* table, long row) {
    QVTableLayerCell* cell = table->dequeueReusableCellWithIdentifier(rowIdentifier);
    if (!cell) cell = makeRow(*menu, table->getWidth());
    cell->getTextLayer()->setText(titleAt(*menu, row));
    return cell;
}

}  // namespace

ZRCCellMenu::ZRCCellMenu() : button_(ZRCButton::Create()->init(ZRCButtonType::Normal)) {
    button_->setAnchorPoint({0, 0.5f});
    button_->addTarget(this, &ZRCCellMenu::buttonTapped);
    addChild(button_);
}

ZRCCellMenu* ZRCCellMenu::init(const std::string& identifier) {
    Super::init(identifier);
    return this;
}

void ZRCCellMenu::setText(const std::string& text) {
    button_->setText(text);
}

void ZRCCellMenu::layoutSublayers() {
    Super::layoutSublayers();
    button_->setFrame({{controlStart(), getHeight() / 2}, buttonSize * QXDevice::baseScale});
}

void ZRCCellMenu::onMenu() {
    QVLayerController* screen = getControllerDelegate();
    if (!screen) return;
    QVLayer* host = screen->getLayer();
    if (auto* open = host->getChildByTag<QVMenu>(Tag::Menu)) return open->dismiss();

    QVMenu* menu = QVMenu::Create();
    menu->setRowHeight(rowHeight * QXDevice::baseScale);
    menu->setContentSize({host->getWidth(), menu->getRowHeight() * static_cast<float>(menuTitles_.size())});
    menu->setLocalZOrder(menuZOrder);
    menu->setTouchDepth(host->getTouchDepth() + menuDepthAboveScreen);
    menu->setContainerOffset({0, screen->navigationBarHeight()});
    menu->setTag(Tag::Menu);

    const auto onChosen = [self = WeakRef(this)](QVMenu* sender, long row) {
        const auto cell = self.lock();
        if (cell && sender->isShowing()) cell->didChoose(static_cast<int>(row), titleAt(*sender, row));
        sender->dismiss();
    };
    menu->showInLayer(host, QVMenu::Items(menuTitles_.begin(), menuTitles_.end()), rowAt, onChosen);
}

void ZRCCellMenu::didChoose(int index, const std::string& title) {
    chosenIndex_ = index;
    chosenTitle_ = title;
    reportSelection();
}

}  // namespace service
