#include "service/ui/screens/ZRCServiceNoticeLayerController.h"

#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/server/ZRCURLRequest.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/widgets/ZRCIcon.h"

namespace service {
namespace {

constexpr char rowIdentifier[] = "cell";
constexpr float rowHeight = 44;
/// Of the row's height.
constexpr float dateShare = 0.38f;
constexpr float textInset = 15;
constexpr float dateNarrowing = 20;
constexpr float dateFontSize = 9;
constexpr float iconMargin = 25;
constexpr Size iconSize{20, 20};

QXURLRequest* listRequest(ZRCServiceNoticeType type) {
    switch (type) {
    case ZRCServiceNoticeType::Notice: return ZRCURLRequest::Create()->serviceNoticeList();
    case ZRCServiceNoticeType::Faq: return ZRCURLRequest::Create()->serviceFaqList();
    }
    return nullptr;
}

QVTableLayerCell* makeRow(Size size) {
    const float scale = QXDevice::baseScale;
    const float dateHeight = dateShare * size.height;
    QVTableLayerCell* row = QVTableLayerCell::Create()->init(rowIdentifier);

    QVText* title = row->getTextLayer();
    const float titleWidth = size.width - (textInset + iconMargin + iconSize.width / 2) * scale;
    title->setFrame({textInset * scale, dateHeight, titleWidth, size.height - dateHeight});
    title->setTextColor(ZRCThemeManager::getColor("text"));

    QVText* date = QVText::Create()->init({textInset * scale, 0, size.width - dateNarrowing * scale, dateHeight});
    date->setFont(QXFont::Create()->init(dateFontSize));
    date->setTextAlign(QXAlign::Top);
    date->setTextColor(ZRCThemeManager::getColor("text_light"));
    row->setDetailTextLayer(date);
    row->addChild(date);

    const Vec2 iconCenter{size.width - iconMargin * scale, size.height / 2};
    ZRCIcon* icon = ZRCIcon::Create()->init({iconCenter, iconSize * scale}, ZRCIconType::DisclosureIndicator);
    icon->setAnchorPoint({0.5f, 0.5f});
    row->addChild(icon);
    return row;
}

}  // namespace

ZRCServiceNoticeLayerController* ZRCServiceNoticeLayerController::init(ZRCServiceNoticeType type) {
    type_ = type;
    return this;
}

void ZRCServiceNoticeLayerController::layerDidLoad() {
    addTable();
    loadEntries();
}

void ZRCServiceNoticeLayerController::layerDidAppear(QXContext* /*context*/) {
    setNavigationBarTitle(getTitle());
    if (QVNavigationController* stack = getNavigationController()) stack->getNavigationBar()->setRightLayer(nullptr);
}

void ZRCServiceNoticeLayerController::addTable() {
    const ZRCThemeManager* theme = ZRCThemeManager::Instance();
    const Size size = getLayerSize();
    const float bottom = theme->getGlobalMenuHeight();
    table_ =
        QVTableLayer::Create()->init({0, bottom, size.width, size.height - theme->getNavigationBarHeight() - bottom});
    table_->setSeparatorColor(ZRCThemeManager::getColor("separator"));
    table_->setDataSource(this);
    table_->delegate = this;
    table_->reloadData();
    getLayer()->addChild(table_);
}

void ZRCServiceNoticeLayerController::loadEntries() {
    if (QXURLRequest* request = listRequest(type_)) {
        request_.start(request, [this](const Value& reply) { showEntries(reply); });
    }
}

void ZRCServiceNoticeLayerController::showEntries(const Value& reply) {
    if (reply.asMap().empty()) return;
    entries_ = reply["data"].asVector();
    table_->reloadData();
}

long ZRCServiceNoticeLayerController::tableLayerNumberOfRowsInSection(QVTableLayer* /*table*/, long /*section*/) {
    return std::ssize(entries_);
}

float ZRCServiceNoticeLayerController::tableLayerHeightForRowAtIndexPath(QVTableLayer* /*table*/,
                                                                         QXIndexPath* /*path*/) {
    return rowHeight * QXDevice::baseScale;
}

QVTableLayerCell* ZRCServiceNoticeLayerController::tableLayerCellForRowAtIndexPath(QVTableLayer* table,
                                                                                   QXIndexPath* path) {
    QVTableLayerCell* row = table->dequeueReusableCellWithIdentifier(rowIdentifier);
    if (!row) row = makeRow({table->getWidth(), tableLayerHeightForRowAtIndexPath(table, path)});
    const Value& entry = entries_.at(path->row);
    row->getTextLayer()->setText(entry["title"].asString());
    row->getDetailTextLayer()->setText(noticeDateText(entry));
    return row;
}

void ZRCServiceNoticeLayerController::tableLayerDidSelectRowAtIndexPath(QVTableLayer* /*table*/, QXIndexPath* path) {
    QVNavigationController* stack = getNavigationController();
    if (!stack || path->row >= entries_.size()) return;
    const Value& id = entries_[path->row][type_ == ZRCServiceNoticeType::Faq ? "faq_id" : "notice_id"];
    stack->pushLayerController(ZRCServiceNoticeDetailLayerController::Create()->init(type_, id), true);
}

}  // namespace service
