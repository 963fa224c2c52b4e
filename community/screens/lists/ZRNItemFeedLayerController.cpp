#include "community/screens/lists/ZRNItemFeedLayerController.h"

#include "community/data/records/ZRNItemData.h"
#include "qorvex/runtime/QXDevice.h"

namespace community {
namespace {

constexpr int feedLimit = 30;

}  // namespace

ZRNItemFeedLayerController* ZRNItemFeedLayerController::init(Completion completion) {
    setCompletion(std::move(completion));
    return this;
}

void ZRNItemFeedLayerController::requestRows(ZRNRecordListBlock callback) {
    const std::string language = QXDevice::Instance()->getLanguage();
    ZRNFirebaseManager::Instance()->itemFeedList(feedLimit, language, this, std::move(callback));
}

std::string ZRNItemFeedLayerController::rowText(ZRCData& record) const {
    auto& set = static_cast<ZRNItemData&>(record);
    std::string text = set.getShareCode().asString() + nextPiece(set.getTitle().asString());
    if (const auto timestamp = timestampOf(set)) text += nextPiece(dateText(*timestamp));
    return text;
}

}  // namespace community
