/*
 * Shows the month's share code counters and downloads the full set when a row is opened. openRow
 * raises the busy overlay, starts a timer and sends the request; the reply, the timeout and the
 * destructor all end in endDownload, which takes the overlay down. The shared state is
 * awaitedCode_, which has a value only while a download is pending.
 */
#include "community/screens/lists/ZRNItemPopularLayerController.h"

#include "community/data/records/ZRNItemData.h"
#include "community/data/records/ZRNItemInfoData.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXTimer.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"

namespace community {
namespace {

constexpr float headerHeight = 30;

/// A download that fails never answers, and the overlay would block every touch for good.
constexpr float downloadTimeoutSeconds = 15;
constexpr char downloadTimeoutKey[] = "downloadTimeout";

}  // namespace

// Closing the screen in the middle of a download would otherwise leave the overlay up with nobody
// to remove it.
ZRNItemPopularLayerController::~ZRNItemPopularLayerController() {
    endDownload();
}

ZRNItemPopularLayerController* ZRNItemPopularLayerController::init(Completion completion, int year, int month) {
    setCompletion(std::move(completion));
    year_ = year;
    month_ = month;
    return this;
}

QVLayer* ZRNItemPopularLayerController::makeHeader(float width) const {
    auto* header = QVLayer::Create()->init({0, 0, width, headerHeight * QXDevice::baseScale});
    addColorBlock(*header, ZRCThemeManager::getColor("button"), header->getBounds());

    auto* label = QVText::Create()->init(header->getBounds());
    label->setTextAlign(QXAlign::Center);
    label->setTextColor(ZRCThemeManager::getColor("button_text"));
    label->setText(QXStringUtils::format("%d (Year) / %d (Month)", year_, month_));
    header->addChild(label);

    // The line lies on the header's edge at y = 0, in front of the colour block and the label.
    addColorBlock(*header, ZRCThemeManager::getColor("separator"), {0, 0, width, 1}, frontmostZOrder);
    return header;
}

void ZRNItemPopularLayerController::requestRows(ZRNRecordListBlock callback) {
    // The date is taken anew for each request, so a reload after the month has turned asks for the
    // new month.
    const QXDate* today = QXDate::Create();
    ZRNFirebaseManager::Instance()->codeCountList(ZRNCodeKind::shareCode, today->getYear(), today->getMonth(), this,
                                                  std::move(callback));
}

std::string ZRNItemPopularLayerController::rowText(ZRCData& record) const {
    auto& counter = static_cast<ZRNItemInfoData&>(record);
    // A count of 12 for the code "AB3" gives "[12] AB3", followed by the piece made from the
    // title.
    return QXStringUtils::format("[%d] %s", counter.getCount().asInt(), counter.getShareCode().asString().c_str()) +
           nextPiece(counter.getTitle().asString());
}

void ZRNItemPopularLayerController::openRow(ZRCData& record) {
    const std::string code = static_cast<ZRNItemInfoData&>(record).getShareCode().asString();
    // This comes before the overlay, the timer and the request, because endDownload does nothing
    // while no code is awaited.
    awaitedCode_ = code;
    QVApplication::Instance()->showIndicator();
    // The timer is identified by this target and key, and endDownload must use the same pair to
    // cancel it.
    QXTimer::scheduleOnce([this](float) { endDownload(); }, this, downloadTimeoutSeconds, downloadTimeoutKey);

    // The screen may be gone when the reply comes, so the block holds it weakly. An error, an
    // empty list and a record of another kind all become a null set.
    const auto onReply = [self = WeakRef(this)](const RefVector<ZRCData>& sets, QXError* error) {
        ZRNItemData* set = error || sets.empty() ? nullptr : kindCast<ZRNItemData>(sets.front().get());
        if (const auto screen = self.lock()) screen->downloadDidFinish(set);
    };
    ZRNFirebaseManager::Instance()->gameData(code, this, onReply);
}

// Suppose "A" times out and the user opens "B": a late set for "A" differs from the awaited "B"
// and is dropped, so the wait for "B" goes on. With nothing awaited, the empty optional equals no
// string, and a late set is dropped too. The overlay is taken down before the set is opened.
void ZRNItemPopularLayerController::downloadDidFinish(ZRNItemData* set) {
    // The reply to a download that has timed out may still come, even during the next one.
    if (set && set->getShareCode().asString() != awaitedCode_) return;
    endDownload();
    openSet(set);
}

// The first caller clears the code, so later calls return early and cannot hide an overlay that
// this screen no longer holds up.
void ZRNItemPopularLayerController::endDownload() {
    if (!awaitedCode_) return;
    awaitedCode_.reset();
    QXTimer::unschedule(downloadTimeoutKey, this);
    QVApplication::Instance()->hideIndicator();
}

}  // namespace community
