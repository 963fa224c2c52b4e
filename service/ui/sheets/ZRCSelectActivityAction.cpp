#include "service/ui/sheets/ZRCSelectActivityAction.h"

#include <algorithm>
#include <utility>

#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/text/ZRCStringUtils.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"
#include "service/ui/widgets/ZRCButton.h"

namespace service {

namespace {

constexpr int sheetTouchDepth = 3;
constexpr char cellIdentifier[] = "cell";

constexpr float panelWidth = 260;
constexpr float margin = 15;
constexpr float titleHeight = 40;
constexpr float titleFontSize = 15;
constexpr float titleLineOffset = 3;
constexpr float bodyHeight = 180;
constexpr float descriptionHeight = 30;
constexpr float descriptionFontSize = 10;
constexpr float rowHeight = 40;
constexpr float rowIndent = 10;
constexpr float buttonHeight = 40;

// The body grows by a row for each item between these two counts.
constexpr size_t fewestRows = 3;
constexpr size_t mostRows = 5;

float scaled(float length) {
    return length * QXDevice::baseScale;
}

QVText* makeText(const Rect& frame, const std::string& text) {
    QVText* label = QVText::Create()->init(frame);
    label->setTextAlign(QXAlign::Center);
    label->setTextColor(ZRCThemeManager::getColor("text"));
    label->setText(text);
    return label;
}

QVTableLayerCell* makeRow(float width) {
    QVTableLayerCell* cell = QVTableLayerCell::Create()->init(cellIdentifier);
    // The point that is left uncovered separates the rows, in place of the usual white line.
    cell->setSeparatorColor(QXColor::Create()->init(Color::CLEAR));
    addColorBlock(*cell, ZRCThemeManager::getColor("button"), {0, 0, width, scaled(rowHeight) - 1});
    QVText* label = cell->getTextLayer();
    label->setTextEdgeInsets({.left = scaled(rowIndent)});
    label->setFrame({0, 0, width, scaled(rowHeight)});
    label->setTextColor(ZRCThemeManager::getColor("button_text"));
    return cell;
}

}  // namespace

ZRCSelectActivityAction::ZRCSelectActivityAction() : containerHeight_(scaled(bodyHeight)) {
    QVActivityAction::setAutoDismiss(false);
    QVLayer::setTouchDepth(sheetTouchDepth);
}

ZRCSelectActivityAction::~ZRCSelectActivityAction() {
    // A row that is handling a touch keeps the table alive a little longer.
    if (!table_) return;
    table_->setDataSource(nullptr);
    table_->delegate = nullptr;
}

ZRCSelectActivityAction* ZRCSelectActivityAction::init(ZRCSelectActivityActionStyle style, Items items,
                                                       SuccessCallback onSuccess, FailureCallback onFailure) {
    style_ = style;
    items_ = std::move(items);
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);

    const size_t extraRows = std::clamp(items_.size(), fewestRows, mostRows) - fewestRows;
    containerHeight_ += static_cast<float>(extraRows) * scaled(rowHeight);

    if (style == ZRCSelectActivityActionStyle::Table) {
        setDoneButtonTitle(ZRCStringUtils::isKorean() ? "닫기" : "Cancel");
    } else {
        setDoneButtonTitle(ZRCStringUtils::buttonDone());
    }
    return this;
}

void ZRCSelectActivityAction::layerDidAdd() {
    Super::layerDidAdd();
    QVLayer& panel = *addPanel();
    addTitle(panel);
    addBody(panel);

    const Rect inner{scaled(margin), scaled(margin), body_->getWidth() - scaled(2 * margin),
                     body_->getHeight() - scaled(margin + descriptionHeight)};
    if (style_ == ZRCSelectActivityActionStyle::Table) {
        addTable(inner);
        addButton(panel, getDoneButtonTitle(), {0, 0, panel.getWidth(), scaled(buttonHeight)}, Tag::Done);
    } else if (style_ == ZRCSelectActivityActionStyle::Buttons) {
        body_->addChild(makeText(inner, getText()));
        addItemButtons(panel);
    }
}

QVLayer* ZRCSelectActivityAction::addPanel() {
    const Size size(scaled(panelWidth), getContainerHeight() + scaled(titleHeight + buttonHeight));
    const float room = getHeight() - QVApplication::Instance()->getStatusBarHeight();
    QVLayer* panel = QVLayer::Create()->init({{(getWidth() - size.width) / 2, (room - size.height) / 2}, size});
    addColorBlock(*panel, ZRCThemeManager::getColor("background"), panel->getBounds());
    getContainerLayer()->addChild(panel);
    return panel;
}

void ZRCSelectActivityAction::addTitle(QVLayer& panel) {
    const Size size(panel.getWidth() - scaled(2 * margin), scaled(titleHeight));
    QVText* title = makeText({{scaled(margin), panel.getHeight() - size.height}, size}, getTitle());
    title->setFont(QXFont::Create()->init(titleFontSize));
    addColorBlock(*title, ZRCThemeManager::getColor("separator"), {0, scaled(titleLineOffset), size.width, 1},
                  frontmostZOrder);
    panel.addChild(title);
}

void ZRCSelectActivityAction::addBody(QVLayer& panel) {
    body_ = QVLayer::Create()->init({0, scaled(buttonHeight), panel.getWidth(), getContainerHeight()});
    panel.addChild(body_);

    const float height = scaled(descriptionHeight);
    QVText* description = makeText({0, body_->getHeight() - height, body_->getWidth(), height}, getDescriptionString());
    description->setFont(QXFont::Create()->init(descriptionFontSize));
    body_->addChild(description);
}

void ZRCSelectActivityAction::addTable(const Rect& frame) {
    table_ = QVTableLayer::Create()->init(frame);
    table_->setTouchDepth(getTouchDepth());
    table_->setDataSource(this);
    table_->delegate = this;
    body_->addChild(table_);
}

void ZRCSelectActivityAction::addItemButtons(QVLayer& panel) {
    for (size_t index = 0; index < items_.size(); ++index) {
        const float width = panel.getWidth() / static_cast<float>(items_.size());
        const Rect frame{static_cast<float>(index) * width, 0, width, scaled(buttonHeight)};
        addButton(panel, items_[index]->getTitle().asString(), frame, Tag::Item)->setUserObject(items_[index]);
    }
}

QVLayer* ZRCSelectActivityAction::addButton(QVLayer& panel, const std::string& title, const Rect& frame, Tag tag) {
    ZRCButton* button = ZRCButton::Create()->init(title);
    button->setFrame(frame);
    if (QXColor* color = ZRCThemeManager::getColor("button_text")) button->setTextColor(color);
    button->setImageColor(ZRCThemeManager::getColor("button"));
    button->setTouchDepth(getTouchDepth());
    button->setTag(tag);
    button->addTarget(this, &ZRCSelectActivityAction::buttonTapped);
    panel.addChild(button);
    return button;
}

void ZRCSelectActivityAction::onSuccessData(ZRCSelectActivityActionData* item) {
    // The callback may remove the sheet, or give it other items and callbacks.
    const RefPtr self(this);
    const RefPtr heldItem(item);
    const SuccessCallback callback = onSuccess_;
    if (!callback) return;
    callback(this, item);
    dismiss();
}

void ZRCSelectActivityAction::buttonTapped(Ref* sender) {
    // A sheet that is sliding out has had its answer.
    if (!isShowing()) return;
    switch (tagOf<Tag>(sender)) {
    case Tag::Done: return dismiss();
    case Tag::Item:
        return onSuccessData(kindCast<ZRCSelectActivityActionData>(static_cast<Node*>(sender)->getUserObject()));
    }
}

ZRCSelectActivityActionData* ZRCSelectActivityAction::itemAt(const QXIndexPath* path) const {
    return path && path->row < items_.size() ? items_[path->row].get() : nullptr;
}

long ZRCSelectActivityAction::tableLayerNumberOfRowsInSection(QVTableLayer*, long) {
    return std::ssize(items_);
}

float ZRCSelectActivityAction::tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) {
    return scaled(rowHeight);
}

QVTableLayerCell* ZRCSelectActivityAction::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    QVTableLayerCell* cell = table->dequeueReusableCellWithIdentifier(cellIdentifier);
    if (!cell) cell = makeRow(table->getWidth());
    ZRCSelectActivityActionData* item = itemAt(path);
    cell->getTextLayer()->setText(item ? item->getTitle().asString() : "");
    return cell;
}

void ZRCSelectActivityAction::tableLayerDidSelectRowAtIndexPath(QVTableLayer*, QXIndexPath* path) {
    ZRCSelectActivityActionData* item = itemAt(path);
    if (item && isShowing()) onSuccessData(item);
}

}  // namespace service
