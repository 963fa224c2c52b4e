#include "service/ui/sheets/ZRCDatePickerLayer.h"

#include <utility>

#include "platform/engine/app/Director.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/pickers/QVDatePicker.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"
#include "service/ui/widgets/ZRCButton.h"

namespace service {

namespace {

constexpr int sheetTouchDepth = 3;
constexpr char cancelIconFile[] = "icon/cancel.png";
constexpr char completeIconFile[] = "icon/check.png";

constexpr float pickerHeight = 200;
constexpr float pickerFontSize = 12;
constexpr float barHeight = 40;
constexpr float titleFontSize = 14;

Rect windowWideFrame(float height) {
    return {0, 0, Director::getInstance()->getWinSize().width, height * QXDevice::baseScale};
}

}  // namespace

ZRCDatePickerLayer::ZRCDatePickerLayer()
    : datePicker_(QVDatePicker::Create()->init(windowWideFrame(pickerHeight))),
      cancelButtonImage_(QXImage::Create()->init(cancelIconFile)),
      completeButtonImage_(QXImage::Create()->init(completeIconFile)) {
    QVLayer::setTouchDepth(sheetTouchDepth);
    datePicker_->setTextFont(QXFont::Create()->init(pickerFontSize));
    datePicker_->setTouchDepth(sheetTouchDepth);
}

ZRCDatePickerLayer* ZRCDatePickerLayer::init(SuccessCallback onSuccess, FailureCallback onFailure) {
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
    return this;
}

void ZRCDatePickerLayer::setDatePicker(QVDatePicker* picker) {
    datePicker_ = picker;
}

void ZRCDatePickerLayer::setCancelButtonImage(QXImage* image) {
    cancelButtonImage_ = image;
}

void ZRCDatePickerLayer::setCompleteButtonImage(QXImage* image) {
    completeButtonImage_ = image;
}

void ZRCDatePickerLayer::show() {
    showInLayer(QVApplication::Instance()->keyWindow(), windowWideFrame(pickerHeight + barHeight));
}

void ZRCDatePickerLayer::layerDidAdd() {
    Super::layerDidAdd();
    QVLayer* bar = addTitleBar();
    bar->addChild(makeButton(getCancelButtonImage(), Tag::Cancel));

    QVLayer* complete = makeButton(getCompleteButtonImage(), Tag::Complete);
    complete->setAnchorPoint({1, 0});
    complete->setPosition(Vec2(bar->getWidth(), 0));
    bar->addChild(complete);

    getContainerLayer()->addChild(getDatePicker());
}

QVLayer* ZRCDatePickerLayer::addTitleBar() {
    const float scale = QXDevice::baseScale;
    QVText* bar = QVText::Create()->init({0, pickerHeight * scale, getContainerLayer()->getWidth(), barHeight * scale});
    bar->setFont(QXFont::Create()->init(titleFontSize));
    bar->setText(getTitle());
    bar->setTextAlign(QXAlign::Center);
    bar->setTextColor(ZRCThemeManager::getColor("navigation_text"));
    addColorBlock(*bar, ZRCThemeManager::getColor("navigation"), bar->getBounds());
    getContainerLayer()->addChild(bar);
    return bar;
}

QVLayer* ZRCDatePickerLayer::makeButton(QXImage* image, Tag tag) {
    const float side = barHeight * QXDevice::baseScale;
    ZRCButton* button = ZRCButton::Create()->init({0, 0, side, side}, ZRCButtonType::Navigation);
    button->setImage(image);
    button->setTouchDepth(getTouchDepth());
    button->setTag(tag);
    button->addTarget(this, &ZRCDatePickerLayer::buttonTapped);
    return button;
}

void ZRCDatePickerLayer::buttonTapped(Ref* sender) {
    // A sheet that is sliding out has had its answer.
    if (!isShowing()) return;

    // A callback may remove the sheet, or replace itself.
    const RefPtr self(this);
    switch (tagOf<Tag>(sender)) {
    case Tag::Complete:
        if (const SuccessCallback callback = onSuccess_) callback(this);
        break;
    case Tag::Cancel:
        if (const FailureCallback callback = onFailure_) callback(nullptr);
        break;
    }
    dismiss();
}

}  // namespace service
