#include "service/ui/screens/ZRCPaymentRequestListLayer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/engine/base/SaturatingCast.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/overlays/QVAlert.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/records/ZRCErrorData.h"
#include "service/core/records/payment/ZRCPaymentRequestDetailData.h"
#include "service/core/server/ZRCURLRequest.h"
#include "service/core/text/ZRCStringUtils.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/tables/ZRCSectionLayer.h"
#include "service/ui/widgets/ZRCButton.h"
#include "service/ui/widgets/ZRCDataEmptyLayer.h"

namespace service {
namespace {

enum class Tag { Status = 0, Placeholder = 1 };

constexpr char rowIdentifier[] = "cell";
constexpr float headerHeight = 25;
constexpr float rowHeight = 80;
constexpr float margin = 15;
constexpr float textWidth = 200;
/// Of the row's height.
constexpr float detailShare = 0.6f;
constexpr float detailFontSize = 10;
constexpr Size buttonSize{70, 30};

constexpr char waitingStatus[] = "request";
constexpr char confirmTitle[] = "신청 취소";

constexpr struct {
    std::string_view status;
    const char* title;
} settledTitles[] = {{"cancel", "취소 완료"}, {"approve", "승인 완료"}, {"reject", "리젝"}, {"expired", "기간 종료"}};

/// Null for a status that is not known.
const char* buttonTitle(const std::string& status, ZRCPaymentRequestListType type) {
    if (status == waitingStatus) return type == ZRCPaymentRequestListType::StatusOnly ? "결제 요청" : "취소";
    for (const auto& settled : settledTitles) {
        if (settled.status == status) return settled.title;
    }
    return nullptr;
}

std::string detailText(ZRCPaymentRequestDetailData& request) {
    const std::string amount = ZRCStringUtils::commaString(request.getPrice());
    const auto seconds = saturatingCast<long>(request.getExpiredTimestamp().asDouble());
    const QXDate* lastDay = QXDate::Create()->initWithTimeIntervalSince1970(seconds);
    return QXStringUtils::format("보내는 사람 : %s\n입금액 : %s 원\n입금 기간 : %d년 %d월 %d일 까지",
                                 request.getSenderName().asString().c_str(), amount.c_str(), lastDay->getYear(),
                                 lastDay->getMonth(), lastDay->getDay());
}

}  // namespace

ZRCPaymentRequestListLayer* ZRCPaymentRequestListLayer::init(ZRCPaymentRequestListType type, const Rect& frame,
                                                             Value ownerId, const std::string& ownerIdType) {
    Super::init(frame);
    listType_ = type;
    ownerId_ = std::move(ownerId);
    ownerIdType_ = ownerIdType;
    return this;
}

void ZRCPaymentRequestListLayer::layerDidAdd() {
    Super::layerDidAdd();
    tableLayer_ = QVTableLayer::Create()->init(getBounds());
    tableLayer_->setDataSource(this);
    tableLayer_->delegate = this;
    tableLayer_->setSeparatorColor(ZRCThemeManager::getColor("separator"));
    addChild(tableLayer_);
    updateData();
}

void ZRCPaymentRequestListLayer::updateData() {
    listRequest_.start(ZRCURLRequest::Create()->paymentReqeustDetailList(ownerId_, ownerIdType_, ""),
                       [this](const Value& reply) { showRequests(reply); });
}

bool ZRCPaymentRequestListLayer::isLoading() const {
    return listRequest_.isRunning() || std::ranges::any_of(cancelRequests_, &RunningRequest::isRunning);
}

void ZRCPaymentRequestListLayer::showRequests(const Value& reply) {
    const ValueVector& requests = reply["data"].asVector();
    if (!ZRCErrorData::isNotError(reply) || requests.empty()) return showDataEmptyLayer();

    requestDatas_.clear();
    for (const Value& request : requests) {
        requestDatas_.emplace_back(ZRCPaymentRequestDetailData::Create()->init(request.asMap()));
    }
    if (tableLayer_) tableLayer_->reloadData();
    removeDataEmptyLayer();
}

void ZRCPaymentRequestListLayer::showDataEmptyLayer() {
    removeDataEmptyLayer();
    auto* placeholder =
        ZRCDataEmptyLayer::Create()->init(ZRCDataEmptyLayerIcon::EmptyBox, "신청 목록이 없습니다.", getBounds());
    // Its own grey is meant for a light ground.
    placeholder->setTextColor(ZRCThemeManager::getColor("text_light"));
    placeholder->setTag(Tag::Placeholder);
    addChild(placeholder);
}

void ZRCPaymentRequestListLayer::removeDataEmptyLayer() {
    removeChild(getChildByTag(Tag::Placeholder));
}

void ZRCPaymentRequestListLayer::buttonTapped(Ref* sender) {
    if (tagOf<Tag>(sender) != Tag::Status) return;
    const auto* path = kindCast<QXIndexPath>(static_cast<Node*>(sender)->getUserObject());
    if (!path || path->row >= requestDatas_.size()) return;
    ZRCPaymentRequestDetailData& request = *requestDatas_[path->row];
    if (request.getStatus().asString() == waitingStatus) confirmCancellation(request);
}

void ZRCPaymentRequestListLayer::confirmCancellation(ZRCPaymentRequestDetailData& request) {
    // By the time of the answer the list may have been reloaded, or be gone.
    const auto onAnswer = [self = WeakRef(this), id = request.getPaymentRequestId()](QVAlert*,
                                                                                     const std::string& title) {
        if (const auto list = self.lock(); list && title == confirmTitle) list->sendCancellation(id);
    };
    const std::string question =
        QXStringUtils::format("%s을 취소 하시겠습니까?", request.getTitle().asString().c_str());
    QVAlert::Create()->init(QVAlertType::Native, "", question, "취소", confirmTitle, onAnswer)->show();
}

void ZRCPaymentRequestListLayer::sendCancellation(const Value& requestId) {
    cancelRequests_.remove_if([](const RunningRequest& request) { return !request.isRunning(); });
    QXURLRequest* request = ZRCURLRequest::Create()->cancelPaymentReqeust(requestId);
    cancelRequests_.emplace_back().start(request, [this](const Value& reply) {
        // An error page is no map, and would pass for a reply without an error.
        if (!reply.isMap() || !ZRCErrorData::isNotError(reply)) return;
        QVAlert::Create()->init(QVAlertType::Native, "", "신청이 취소되었습니다.", "확인")->show();
        updateData();
    });
}

QVLayer* ZRCPaymentRequestListLayer::tableLayerHeaderLayerForSection(QVTableLayer* table, long /*section*/) {
    auto* header = ZRCSectionLayer::Create()->init({0, 0, table->getWidth(), headerHeight * QXDevice::baseScale});
    header->label->setText("신청 목록");
    return header;
}

float ZRCPaymentRequestListLayer::tableLayerHeightForRowAtIndexPath(QVTableLayer* /*table*/, QXIndexPath* /*path*/) {
    return rowHeight * QXDevice::baseScale;
}

long ZRCPaymentRequestListLayer::tableLayerNumberOfRowsInSection(QVTableLayer* /*table*/, long /*section*/) {
    return std::ssize(requestDatas_);
}

QVTableLayerCell* ZRCPaymentRequestListLayer::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    QVTableLayerCell* row = table->dequeueReusableCellWithIdentifier(rowIdentifier);
    if (!row) row = makeRow({table->getWidth(), tableLayerHeightForRowAtIndexPath(table, path)});

    ZRCPaymentRequestDetailData& request = *requestDatas_.at(path->row);
    row->getTextLayer()->setText(request.getTitle().asString());
    row->getDetailTextLayer()->setText(detailText(request));

    auto* button = row->getChildByTag<ZRCButton>(Tag::Status);
    button->setUserObject(path->clone());
    if (const char* title = buttonTitle(request.getStatus().asString(), listType_)) button->setText(title);
    return row;
}

QVTableLayerCell* ZRCPaymentRequestListLayer::makeRow(Size size) {
    const float scale = QXDevice::baseScale;
    const float detailHeight = detailShare * size.height;
    QVTableLayerCell* row = QVTableLayerCell::Create()->init(rowIdentifier);

    QVText* title = row->getTextLayer();
    title->setFrame({margin * scale, detailHeight, textWidth * scale, size.height - detailHeight});
    title->setTextColor(ZRCThemeManager::getColor("text"));

    QVText* detail = QVText::Create()->init({margin * scale, 0, textWidth * scale, detailHeight});
    detail->setFont(QXFont::Create()->init(detailFontSize));
    detail->setTextAlign(QXAlign::TopLeft);
    detail->setTextColor(ZRCThemeManager::getColor("text"));
    row->setDetailTextLayer(detail);
    row->addChild(detail);

    const Vec2 rightMiddle{size.width - margin * scale, size.height / 2};
    ZRCButton* button = ZRCButton::Create()->init(Rect{rightMiddle, buttonSize * scale});
    button->setAnchorPoint({1, 0.5f});
    button->setTag(Tag::Status);
    button->addTarget(this, &ZRCPaymentRequestListLayer::buttonTapped);
    button->setEnabled(listType_ != ZRCPaymentRequestListType::StatusOnly);
    row->addChild(button);
    return row;
}

}  // namespace service
