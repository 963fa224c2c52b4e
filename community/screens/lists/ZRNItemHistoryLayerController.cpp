/*
 * Lists the sets of one of three local histories, chosen on a strip of segments. The value of the
 * selected segment is mapped to a history type, the item manager supplies that history's sets, and
 * the inherited list draws each through rowText. A change of segment comes back to updateData,
 * which replaces all the rows.
 */
#include "community/screens/lists/ZRNItemHistoryLayerController.h"

#include "community/data/ZRNLocalString.h"
#include "community/data/stores/ZRNItemManager.h"
#include "community/screens/SegmentStrip.h"

namespace community {
namespace {

constexpr float listRowHeight = 40;

/// A segment's value is the index of its title among the user strings.
constexpr int downloadSegment = ZRNUserString::firstHistorySegment;
constexpr int uploadSegment = ZRNUserString::secondHistorySegment;
constexpr int popularSegment = ZRNUserString::thirdHistorySegment;

// The download segment has no case of its own: it falls to the default, as does a number that is
// no segment's.
ZRNItemHistoryType historyOf(int segment) {
    switch (segment) {
    case uploadSegment: return ZRNItemHistoryType::Upload;
    case popularSegment: return ZRNItemHistoryType::Popular;
    default: return ZRNItemHistoryType::Download;
    }
}

}  // namespace

ZRNItemHistoryLayerController::ZRNItemHistoryLayerController() : CodeListScreen(listRowHeight, cellIdentifier) {}

ZRNItemHistoryLayerController* ZRNItemHistoryLayerController::init(Completion completion) {
    setCompletion(std::move(completion));
    return this;
}

void ZRNItemHistoryLayerController::layerDidLoad() {
    std::vector<SegmentStrip::Segment> segments;
    for (const int value : {downloadSegment, uploadSegment, popularSegment}) {
        // The value travels with the title, so the order of this list can change without altering
        // what a selection means.
        segments.push_back({ZRNLocalString::Instance()->userString(value), value});
    }
    const Size size = getLayerSize();
    segments_ = SegmentStrip::Create()->init({0, 0, size.width, size.height - navigationBarHeight()}, segments);
    segments_->getControl()->addTarget(this, &ZRNItemHistoryLayerController::onSegmentedControl,
                                       QVControlEventValueChanged);
    getLayer()->addChild(segments_);

    // The table's extent comes from the strip's lower edge, so the strip must be built first.
    getLayer()->addChild(makeListTable(segments_->getFrame().minY()));
}

void ZRNItemHistoryLayerController::updateData() {
    // Before layerDidLoad there is no strip, and a strip may have no selection; both cases read
    // the download history.
    const auto segment = segments_ ? segments_->selectedValue() : std::nullopt;
    const auto sets = ZRNItemManager::Instance()->itemHistoryDataList(historyOf(segment.value_or(downloadSegment)));
    setRows({sets.begin(), sets.end()});
}

std::string ZRNItemHistoryLayerController::rowText(ZRCData& record) const {
    // The cast is unchecked and relies on the rows being the sets that updateData stored. A set
    // without a timestamp is dated as time 0.
    auto& set = static_cast<ZRNItemData&>(record);
    return "(" + dateText(timestampOf(set).value_or(0)) + ") " + set.getShareCode().asString() +
           nextPiece(set.getTitle().asString());
}

}  // namespace community
