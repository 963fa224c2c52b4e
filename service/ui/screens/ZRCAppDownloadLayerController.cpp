#include "service/ui/screens/ZRCAppDownloadLayerController.h"

#include "platform/engine/storage/Settings.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/text/ZRCLocalString.h"
#include "service/core/text/ZRCStringUtils.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/widgets/ZRCButton.h"
#include "service/ui/widgets/ZRCText.h"

namespace service {
namespace {

enum class Tag { Download = 0 };

constexpr char rowIdentifier[] = "cell";
constexpr float rowHeight = 44;
constexpr float titleInset = 12;
constexpr float buttonMargin = 15;
constexpr Size buttonSize{80, 30};
constexpr float footerHeight = 70;
constexpr float footerFontSize = 10;

Value listSetting(ZRCAppDownloadType type) {
    switch (type) {
    case ZRCAppDownloadType::Family: return Settings::get("service.app_lists.family");
    case ZRCAppDownloadType::Plus: return Settings::get("service.app_lists.plus");
    default: return {};
    }
}

QVLayer* makeVersionFooter(float width) {
    QVLayer* footer = QVLayer::Create()->init({0, 0, width, footerHeight * QXDevice::baseScale});
    ZRCText* version = ZRCText::Create()->init(footer->getBounds());
    version->setTextAlign(QXAlign::Center);
    version->setFont(QXFont::Create()->init(footerFontSize));
    version->setText(QXStringUtils::format("Zentrib Service\nver %0.3f", ZRCGlobal::zentribServiceVersion()));
    footer->addChild(version);
    return footer;
}

}  // namespace

ZRCAppDownloadLayerController::ZRCAppDownloadLayerController() {
    QVLayerController::setTitle("APP LIST");
}

ZRCAppDownloadLayerController* ZRCAppDownloadLayerController::init(ZRCAppDownloadType type) {
    type_ = type;
    codes_.clear();
    const Value list = listSetting(type);
    for (const Value& code : list["codes"].asVector()) codes_.push_back(code.asInt());
    if (ZRCStringUtils::isKorean()) {
        for (const Value& code : list["korean_codes"].asVector()) codes_.push_back(code.asInt());
    }
    std::erase(codes_, ZRCGlobal::serviceCode());
    return this;
}

void ZRCAppDownloadLayerController::layerDidLoad() {
    const Size size = getLayerSize();
    const float barHeight = navigationBarHeight();
    auto* table = QVTableLayer::Create()->init({0, barHeight, size.width, size.height - 2 * barHeight});
    table->setDataSource(this);
    table->delegate = this;
    table->setSeparatorColor(ZRCThemeManager::getColor("separator"));
    if (type_ == ZRCAppDownloadType::Family) table->setTableFooterLayer(makeVersionFooter(size.width));
    getLayer()->addChild(table);
}

void ZRCAppDownloadLayerController::layerDidAppear(QXContext* /*context*/) {
    setNavigationBarTitle(getTitle());
    QVNavigationController* stack = getNavigationController();
    if (QVNavigationBar* bar = stack ? stack->getNavigationBar() : nullptr) bar->setRightLayer(nullptr);
}

void ZRCAppDownloadLayerController::buttonTapped(Ref* sender) {
    if (tagOf<Tag>(sender) != Tag::Download) return;
    const auto* path = kindCast<QXIndexPath>(static_cast<Node*>(sender)->getUserObject());
    if (path && path->row < codes_.size()) ZRCGlobal::Instance()->openAppDownloadPage(codes_[path->row]);
}

long ZRCAppDownloadLayerController::tableLayerNumberOfRowsInSection(QVTableLayer* /*table*/, long /*section*/) {
    return std::ssize(codes_);
}

float ZRCAppDownloadLayerController::tableLayerHeightForRowAtIndexPath(QVTableLayer* /*table*/, QXIndexPath* /*path*/) {
    return rowHeight * QXDevice::baseScale;
}

QVTableLayerCell* ZRCAppDownloadLayerController::tableLayerCellForRowAtIndexPath(QVTableLayer* table,
                                                                                 QXIndexPath* path) {
    QVTableLayerCell* row = table->dequeueReusableCellWithIdentifier(rowIdentifier);
    if (!row) row = makeRow({table->getWidth(), tableLayerHeightForRowAtIndexPath(table, path)});
    row->getChildByTag(Tag::Download)->setUserObject(path->clone());
    row->getTextLayer()->setText(ZRCGlobal::Instance()->serviceTitle(codes_.at(path->row)));
    return row;
}

QVTableLayerCell* ZRCAppDownloadLayerController::makeRow(Size size) {
    const float scale = QXDevice::baseScale;
    QVTableLayerCell* row = QVTableLayerCell::Create()->init(rowIdentifier);

    QVText* title = row->getTextLayer();
    title->setTextEdgeInsets({.left = titleInset * scale, .right = (buttonMargin + buttonSize.width) * scale});
    title->setFrame({Vec2::ZERO, size});
    title->setTextColor(ZRCThemeManager::getColor("text"));

    const Vec2 rightMiddle{size.width - buttonMargin * scale, size.height / 2};
    ZRCButton* button = ZRCButton::Create()->init(Rect{rightMiddle, buttonSize * scale});
    button->setAnchorPoint({1, 0.5f});
    button->setText(ZRCLocalString::download());
    button->setTag(Tag::Download);
    button->addTarget(this, &ZRCAppDownloadLayerController::buttonTapped);
    row->addChild(button);
    return row;
}

}  // namespace service
