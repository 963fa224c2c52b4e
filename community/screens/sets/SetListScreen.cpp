#include "community/screens/sets/SetListScreen.h"

#include <algorithm>

#include "community/data/ZRNGlobal.h"
#include "community/data/ZRNNotificationName.h"
#include "community/screens/editing/ZRNItemDetailController.h"
#include "community/screens/sets/ZRNItemTableCell.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/widgets/ZRCDataEmptyLayer.h"

namespace community {
namespace {

constexpr float designStripHeight = 40;

}  // namespace

SetListScreen::SetListScreen() {
    QXNotificationCenter::Instance()->addObserver(this, &SetListScreen::dropSet, ZRNNotificationName::setDeleted);
}

SetListScreen::~SetListScreen() {
    QXNotificationCenter::Instance()->removeObserver(this, ZRNNotificationName::setDeleted);
    ZRNDatabaseManager::Instance()->removeBlock(this);
}

void SetListScreen::layerDidAppear(QXContext* context) {
    Super::layerDidAppear(context);
    showCloseButton(getNavigationController());
    showGlobalMenu();
}

int SetListScreen::currentYear() {
    return QXDate::Create()->getYear();
}

float SetListScreen::controlStripHeight() {
    return designStripHeight * QXDevice::baseScale;
}

float SetListScreen::heightBelowControlStrip() {
    return getLayerSize().height - ZRNGlobal::globalMenuHeight() -
           ZRCThemeManager::Instance()->getNavigationBarHeight() - controlStripHeight();
}

QVTableLayer* SetListScreen::makeList(const Rect& frame) {
    placeholder_ = ZRCDataEmptyLayer::Create()->init(ZRCDataEmptyLayerIcon::EmptyBox, frame);
    getLayer()->addChild(placeholder_);
    hidePlaceholder();
    return makeTable(frame);
}

bool SetListScreen::showsPlaceholder() const {
    return placeholder_ && placeholder_->isVisible();
}

void SetListScreen::hidePlaceholder() {
    if (placeholder_) placeholder_->setVisible(false);
    showListFailure(nullptr);
}

ZRNItemListBlock SetListScreen::replaceCompletion() {
    ZRNDatabaseManager::Instance()->removeBlock(this);
    return [self = WeakRef(this)](RefVector<ZRNItemData> sets, QXError* error) {
        const auto screen = self.lock();
        if (!screen) return;
        if (screen->placeholder_) screen->placeholder_->setVisible(!error && sets.empty());
        screen->showListFailure(error);
        screen->showSets(std::move(sets));
    };
}

void SetListScreen::showSets(RefVector<ZRNItemData> sets) {
    sets_ = std::move(sets);
    if (auto* table = getTableLayer()) table->reloadData();
}

void SetListScreen::dropSet(Ref* documentId) {
    const auto* id = kindCast<QXValue>(documentId);
    if (!id) return;
    const auto isGone = [&](const RefPtr<ZRNItemData>& set) { return set->getDocumentID() == id->asString(); };
    if (std::ranges::none_of(sets_, isGone)) return;
    RefVector<ZRNItemData> left = sets_;
    std::erase_if(left, isGone);
    if (placeholder_) placeholder_->setVisible(left.empty());
    showSets(std::move(left));
}

long SetListScreen::tableLayerNumberOfRowsInSection(QVTableLayer*, long) {
    return std::ssize(sets_);
}

QVTableLayerCell* SetListScreen::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    auto* cell = kindCast<ZRNItemTableCell>(table->dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell) cell = ZRNItemTableCell::Create()->init(cellIdentifier);
    if (const auto row = rowOf(path, sets_.size())) cell->setItemData(sets_[*row], likeYear());
    return cell;
}

void SetListScreen::tableLayerDidSelectRowAtIndexPath(QVTableLayer*, QXIndexPath* path) {
    if (const auto row = rowOf(path, sets_.size())) openSet(sets_[*row]);
}

void SetListScreen::openSet(ZRNItemData* set) {
    auto* detail = ZRNItemDetailController::Create()->init(set, ZRNItemDetailType::View);
    // The list is not asked for again, and a vote writes a whole count, so the next one has to start from this one's.
    detail->setVoteHandler([self = WeakRef(this), set = RefPtr(set)](int likes) {
        set->getDatas()[ZRNItemData::likeCountKey(currentYear())] = Value(likes);
        if (const auto screen = self.lock()) screen->getTableLayer()->reloadData();
    });
    push(detail);
}

}  // namespace community
