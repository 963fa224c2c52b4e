#include "service/ui/screens/ZRCServiceNoticeDetailLayerController.h"

#include <utility>

#include "platform/engine/base/SaturatingCast.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/server/ZRCURLRequest.h"
#include "service/core/theme/ZRCThemeManager.h"

namespace service {
namespace {

constexpr float margin = 20;
constexpr float headerHeight = 80;
constexpr float titleFontSize = 14;
constexpr float dateFontSize = 8;

QXURLRequest* entryRequest(ZRCServiceNoticeType type, const Value& id) {
    switch (type) {
    case ZRCServiceNoticeType::Notice: return ZRCURLRequest::Create()->serviceNoticeDetail(id);
    case ZRCServiceNoticeType::Faq: return ZRCURLRequest::Create()->serviceFaqDetail(id);
    }
    return nullptr;
}

QVText* addLabel(QVLayer* parent, const Rect& frame, const std::string& colorKey) {
    QVText* label = QVText::Create()->init(frame);
    label->setTextColor(ZRCThemeManager::getColor(colorKey));
    parent->addChild(label);
    return label;
}

}  // namespace

std::string noticeDateText(const Value& entry) {
    const auto seconds = saturatingCast<long>(entry["create_timestamp"].asDouble());
    const QXDate* date = QXDate::Create()->initWithTimeIntervalSince1970(seconds);
    return QXStringUtils::format("%d-%d-%d", date->getYear(), date->getMonth(), date->getDay());
}

ZRCServiceNoticeDetailLayerController* ZRCServiceNoticeDetailLayerController::init(ZRCServiceNoticeType type,
                                                                                   Value id) {
    type_ = type;
    id_ = std::move(id);
    return this;
}

void ZRCServiceNoticeDetailLayerController::layerDidLoad() {
    addLabels();
    loadEntry();
}

void ZRCServiceNoticeDetailLayerController::layerDidAppear(QXContext* /*context*/) {
    if (QVNavigationController* stack = getNavigationController()) stack->getNavigationBar()->setRightLayer(nullptr);
}

void ZRCServiceNoticeDetailLayerController::addLabels() {
    const ZRCThemeManager* theme = ZRCThemeManager::Instance();
    const float scale = QXDevice::baseScale;
    const float left = margin * scale;
    const float width = getLayerSize().width - 2 * left;
    const float bodyBottom = margin * scale + theme->getGlobalMenuHeight();
    const float bodyTop = getLayerSize().height - theme->getNavigationBarHeight() - headerHeight * scale;

    bodyLabel_ = addLabel(getLayer(), {left, bodyBottom, width, bodyTop - bodyBottom}, "text");
    bodyLabel_->setTextAlign(QXAlign::Top);

    QVLayer* header = QVLayer::Create()->init({left, bodyTop, width, headerHeight * scale});
    getLayer()->addChild(header);
    const float half = header->getHeight() / 2;

    titleLabel_ = addLabel(header, {0, half, width, half}, "text");
    titleLabel_->setFont(QXFont::Create()->init(titleFontSize));

    dateLabel_ = addLabel(header, {0, 0, width, half}, "text_light");
    dateLabel_->setTextAlign(QXAlign::Top);
    dateLabel_->setFont(QXFont::Create()->init(dateFontSize));
}

void ZRCServiceNoticeDetailLayerController::loadEntry() {
    if (QXURLRequest* request = entryRequest(type_, id_)) {
        request_.start(request, [this](const Value& reply) { showEntry(reply["data"]); });
    }
}

void ZRCServiceNoticeDetailLayerController::showEntry(const Value& entry) {
    if (entry.asMap().empty()) return;
    titleLabel_->setText(entry["title"].asString());
    dateLabel_->setText(noticeDateText(entry));
    bodyLabel_->setText(entry["detail"].asString());
}

}  // namespace service
