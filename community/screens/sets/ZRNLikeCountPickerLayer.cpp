#include "community/screens/sets/ZRNLikeCountPickerLayer.h"

#include <algorithm>
#include <cmath>

#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/text/ZRCLocalString.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"
#include "service/ui/widgets/ZRCButton.h"

namespace community {
namespace {

constexpr int sheetTouchDepth = 3;
constexpr float pickerHeight = 200;
constexpr float barHeight = 40;
constexpr float fontSize = 14;

constexpr long countWheel = 0;
constexpr long comparatorWheel = 1;
constexpr long wheelCount = 2;
constexpr int lowestCount = 2;
constexpr int highestCount = 51;

long rowCount(long wheel) {
    if (wheel == countWheel) return highestCount - lowestCount + 1;
    return wheel == comparatorWheel ? std::ssize(likeComparators) : 0;
}

bool isRow(long row, long wheel) {
    return row >= 0 && row < rowCount(wheel);
}

QVText* makeCenteredText(const Rect& frame) {
    auto* text = QVText::Create()->init(frame);
    text->setFont(QXFont::Create()->init(fontSize));
    text->setTextAlign(QXAlign::Center);
    return text;
}

}  // namespace

ZRNLikeCountPickerLayer::ZRNLikeCountPickerLayer() {
    setTouchDepth(sheetTouchDepth);
}

ZRNLikeCountPickerLayer* ZRNLikeCountPickerLayer::init(int likeCount, std::string comparator, Completion completion) {
    likeCount_ = likeCount;
    comparator_ = std::move(comparator);
    completion_ = std::move(completion);
    return this;
}

void ZRNLikeCountPickerLayer::show() {
    showInLayer(QVApplication::Instance()->keyWindow(),
                Rect(0, 0, QXDevice::winWidth, (pickerHeight + barHeight) * QXDevice::baseScale));
}

void ZRNLikeCountPickerLayer::layerDidAdd() {
    Super::layerDidAdd();
    addTitleBar();
    addPicker();
    updatePicker();
}

void ZRNLikeCountPickerLayer::addTitleBar() {
    const float scale = QXDevice::baseScale;
    QVText* bar = makeCenteredText({0, pickerHeight * scale, getContainerLayer()->getWidth(), barHeight * scale});
    bar->setText(ZRCLocalString::like());
    bar->setTextColor(ZRCThemeManager::getColor("navigation_text"));
    addColorBlock(*bar, ZRCThemeManager::getColor("navigation"), bar->getBounds());
    getContainerLayer()->addChild(bar);

    addBarButton(bar, Tag::Cancel, "zentrib/plus/icon/cancel.png", 0);
    addBarButton(bar, Tag::Apply, "zentrib/plus/icon/check.png", 1);
}

/// `side` is 0 for the bar's left end and 1 for its right end.
void ZRNLikeCountPickerLayer::addBarButton(QVLayer* bar, Tag tag, const char* icon, float side) {
    const Rect frame(side * bar->getWidth(), 0, bar->getHeight(), bar->getHeight());
    auto* button = ZRCButton::Create()->init(frame, ZRCButtonType::Navigation);
    button->addTarget(this, &ZRNLikeCountPickerLayer::buttonTapped);
    button->setImage(QXImage::Create()->init(icon));
    button->setAnchorPoint({side, 0});
    button->setTouchDepth(getTouchDepth());
    button->setTag(tag);
    bar->addChild(button);
}

void ZRNLikeCountPickerLayer::addPicker() {
    picker_ = QVPickerLayer::Create()->init(Rect(0, 0, getWidth(), pickerHeight * QXDevice::baseScale));
    picker_->setTouchDepth(getTouchDepth());
    picker_->setDataSource(this);
    picker_->setDelegate(this);
    getContainerLayer()->addChild(picker_);
}

void ZRNLikeCountPickerLayer::updatePicker() {
    if (!picker_) return;
    const long countRow = long{likeCount_} - lowestCount;
    const long comparatorRow =
        std::ranges::find(likeComparators, comparator_, &LikeComparator::name) - likeComparators.begin();
    for (const auto& [row, wheel] : {std::pair(countRow, countWheel), {comparatorRow, comparatorWheel}}) {
        if (row > 0 && isRow(row, wheel)) picker_->selectRowInComponent(row, wheel, false);
    }
}

void ZRNLikeCountPickerLayer::buttonTapped(Ref* sender) {
    const RefPtr held(this);
    if (tagOf<Tag>(sender) == Tag::Apply && completion_) completion_(this);
    dismiss();
}

long ZRNLikeCountPickerLayer::numberOfComponentsInPickerLayer(QVPickerLayer*) {
    return wheelCount;
}

long ZRNLikeCountPickerLayer::pickerLayerNumberOfRowsInComponent(QVPickerLayer*, long component) {
    return rowCount(component);
}

float ZRNLikeCountPickerLayer::pickerLayerWidthForComponent(QVPickerLayer* picker, long) {
    return std::round(picker->getWidth() / wheelCount);
}

QVLayer* ZRNLikeCountPickerLayer::pickerLayerLayerForComponentInRect(QVPickerLayer*, long, const Rect&) {
    return makeCenteredText({});
}

void ZRNLikeCountPickerLayer::pickerLayerSetDataForLayerRowInComponent(QVPickerLayer*, QVLayer* layer, long row,
                                                                       long component) {
    auto* text = kindCast<QVText>(layer);
    if (!text || !isRow(row, component)) return;
    text->setText(component == countWheel ? std::to_string(lowestCount + row) : likeComparators[row].pickerLabel);
}

void ZRNLikeCountPickerLayer::pickerLayerDidSelectRowInComponent(QVPickerLayer*, long row, long component) {
    if (!isRow(row, component)) return;
    if (component == countWheel) {
        likeCount_ = lowestCount + static_cast<int>(row);
    } else {
        comparator_ = likeComparators[row].name;
    }
}

void ZRNLikeCountPickerLayer::pickerLayerDidClickRowInComponent(QVPickerLayer* picker, long row, long component) {
    // Turning the wheel reports the selection, so the value is always the one that shows.
    if (isRow(row, component)) picker->selectRowInComponent(row, component, true);
}

}  // namespace community
