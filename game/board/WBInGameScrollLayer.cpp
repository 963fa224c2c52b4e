/*
 * Draws the ladder and plays the game on it. init() takes the items and the speed, and
 * layerDidAdd() works out the geometry and draws columns and random bridges; until the first
 * start, taps can add more. onPlayer() puts a tracker on a line, tracking() moves it from bridge
 * to bridge by scheduling itself again, and trackingEnd() marks where it arrived. The last arrival
 * stores the result and opens the sheet. Heights count from the lower end of the lines throughout.
 */
#include "game/board/WBInGameScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "game/board/LadderBridge.h"
#include "game/board/LadderColumn.h"
#include "game/board/LadderTracker.h"
#include "game/results/WBResultLayer.h"
#include "game/shell/Global.h"
#include "game/shell/LayerParts.h"
#include "game/shell/Prompts.h"
#include "game/storage/ResultHistory.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/base/SaturatingCast.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/ui/overlays/QVToast.h"

namespace game {
namespace {

// The board scales with the window's width.
constexpr float lineSpacing = 60;
constexpr float sideMargin = 50;
/// Where the lines would be a little too wide for the board, the margins narrow as far as this, which still leaves room
/// for half a name and a little more, so that every name and outcome lies within without scrolling: five players then
/// fit across an upright window, 320 points wide.
constexpr float narrowestSideMargin = 40;
// Enough for the names, which are 40 high, and for the two rows of outcome labels, which take 2 *
// 23 = 46.
constexpr float roomForNames = 40;
constexpr float roomForOutcomes = 60;
constexpr float bridgeThickness = 15;
constexpr float bridgeMargin = 10;
// Bridges within one gap must stay clear of each other by more than those of neighbouring gaps,
// which only must not meet at the same height.
constexpr float clearanceInGap = 5;
constexpr float clearanceBesideGap = 2;
constexpr float tapSlop = 10;

constexpr float pushUpStep = 5;  // points, whatever the scale
constexpr uint32_t fewestRandomBridges = 2;
constexpr uint32_t mostRandomBridges = 5;

constexpr int trackerZOrder = 10;
/// How long one move would take at speed 0.
constexpr float slowestMoveDuration = 0.9f;

}  // namespace

WBInGameScrollLayer::WBInGameScrollLayer() : columns_(adopt(QXDictionary::New())) {}

WBInGameScrollLayer* WBInGameScrollLayer::init(const Rect& frame, InGameSettingData* data) {
    Super::init(frame);
    // The knob lies across the clock, so it does not stay.
    setHorizontalScrollIndicatorVisibility(QVScrollLayerIndicatorVisibility::WhileAnimating);
    playerItems_ = data->getPlayerGameItemList();
    penaltyItems_ = data->getPenaltyGameItemList();
    const int speed = QXUserDefaults::Instance()->integerForKey(gameSpeedKey);
    // Turns a speed into a share of the slowest duration: 40, if within the bounds, gives (100 -
    // 40) / 100 = 0.6, so a move takes 0.6 * 0.9 = 0.54 seconds.
    speedFactor_ = static_cast<float>(100 - std::clamp(speed, slowestGameSpeed, fastestGameSpeed)) / 100;
    return this;
}

// The ladder

void WBInGameScrollLayer::layerDidAdd() {
    Super::layerDidAdd();
    const float scale = QXDevice::baseScaleX;
    lineSpacing_ = lineSpacing * scale;
    lineLength_ = getHeight() - (roomForOutcomes + roomForNames) * scale;

    const int count = static_cast<int>(playerItems_.size());
    const float spread = lineSpacing_ * static_cast<float>(std::max(count - 1, 0));
    // At scale 1 and a width of 320, five players spread over 240, which leaves margins of 40, so
    // the margins narrow and the content is 320 wide. Six spread over 300 and leave only 10, so
    // the full margin of 50 applies and the content, 400 wide, scrolls. Four leave 70, more than
    // is needed, and keep 50 as well.
    const float fittingMargin = (getWidth() - spread) / 2;
    const bool narrows = fittingMargin >= narrowestSideMargin * scale && fittingMargin < sideMargin * scale;
    lineMargin_ = narrows ? fittingMargin : sideMargin * scale;
    // Exactly as wide as the board where the margins narrow, so that the board does not scroll by a rounding error.
    const Size content(narrows ? getWidth() : lineX(count - 1) + lineMargin_, getHeight());
    setContainerSize(content);
    lineLayer_ = addPanel(this, {{0, roomForOutcomes * scale - getHeight()}, content});
    drawLineMap();
}

int WBInGameScrollLayer::columnCount() const {
    return static_cast<int>(columns_->count());
}

// Null for an index without a column, such as -1 or the one after the last. makeBridge(),
// nextBridge() and onPlayer() count on that at the edges of the board.
LadderColumn* WBInGameScrollLayer::column(int index) const {
    return static_cast<LadderColumn*>(columns_->objectForKey(index));
}

float WBInGameScrollLayer::lineX(int index) const {
    return lineMargin_ + lineSpacing_ * static_cast<float>(index);
}

void WBInGameScrollLayer::drawLineMap() {
    const int count = static_cast<int>(playerItems_.size());
    for (int index = 0; index < count; ++index) {
        // With fewer outcomes than players, the remaining columns get an empty one.
        const std::string outcome = index < std::ssize(penaltyItems_) ? penaltyItems_[index]->title() : std::string();
        auto* record = LadderColumn::Create()->build(lineLayer_, index, {lineX(index), lineLength_},
                                                     playerItems_[index]->title(), outcome);
        record->nameButton()->addTarget(this, &WBInGameScrollLayer::onPlayer);
        // The record has to be stored before its bridges are made, because addRandomBridges()
        // looks it up by index. The last column gets none, as there is no line to its right.
        columns_->setObject(index, record);
        if (index < count - 1) addRandomBridges(index);
    }
}

void WBInGameScrollLayer::addRandomBridges(int gap) {
    const float margin = bridgeMargin * QXDevice::baseScaleX;
    // At scale 1 a line of 270 leaves a span of 250, so the heights drawn run from 10 to 259,
    // before makeBridge() pushes any of them up.
    const auto span = saturatingCast<uint32_t>(lineLength_ - 2 * margin);
    // The + 1 makes the upper bound count: 2 plus a number from 0 to 3 gives 2 to 5 bridges.
    const uint32_t count = fewestRandomBridges + randomBelow(mostRandomBridges - fewestRandomBridges + 1);
    for (uint32_t made = 0; made < count; ++made) {
        column(gap)->addBridge(makeBridge(gap, margin + static_cast<float>(randomBelow(span))));
    }
}

// Finds a free height at or above the one asked for. With a bridge at 100 in the same gap and
// scale 1, a request for 98 lies between 95 and 105, moves to 103, which is still too close, and
// ends at 108. The loop comes to an end because the height only rises and the bridges are finite
// in number.
QVImageLayer* WBInGameScrollLayer::makeBridge(int gap, float height) const {
    const float scale = QXDevice::baseScaleX;
    const auto crowds = [&](int index, float clearance) {
        return column(index) && std::ranges::any_of(column(index)->bridgeHeights(), [&](float other) {
                   return other - clearance * scale < height && height < other + clearance * scale;
               });
    };
    // The gaps on both sides count too. If two bridges met a line at the same height, tracking()
    // would find left and right equal and take that for no bridge at all.
    while (crowds(gap - 1, clearanceBesideGap) || crowds(gap, clearanceInGap) || crowds(gap + 1, clearanceBesideGap)) {
        height += pushUpStep;
    }

    return LadderBridge::Create()->init(height, Size(lineSpacing, bridgeThickness) * scale);
}

// Adding bridges by hand

bool WBInGameScrollLayer::onTouchBegan(Touch* touch) {
    Super::onTouchBegan(touch);
    if (!isOnScreen()) return false;
    // Once the game has started the touch is still accepted, so the board can be scrolled, but it
    // no longer counts as a tap.
    if (isStarted_) return true;
    if (!isTouchInside(touch)) return false;
    tapStartPoint_ = lineLayer_->convertTouchToNodeSpace(touch);
    isTapCandidate_ = true;
    return true;
}

float WBInGameScrollLayer::tapTravel(const Touch* touch) const {
    // The lines follow a finger that scrolls them, so such a finger only shows its travel on the screen.
    const Vec2 overLines = lineLayer_->convertTouchToNodeSpace(touch) - tapStartPoint_;
    const Vec2 onScreen = touch->getLocation() - touch->getStartLocation();
    // The largest of the three decides. A finger that drags the lines along by 30 hardly moves
    // over them, yet its 30 on the screen rule out a tap.
    return std::max({std::abs(overLines.x), std::abs(overLines.y), std::abs(onScreen.x)});
}

void WBInGameScrollLayer::onTouchMoved(Touch* touch) {
    // A touch that has once gone too far stays ruled out, even if the finger comes back to where
    // it began.
    if (tapTravel(touch) > tapSlop * QXDevice::baseScaleX) isTapCandidate_ = false;
    Super::onTouchMoved(touch);
}

void WBInGameScrollLayer::onTouchEnded(Touch* touch) {
    // Another finger may have started the game meanwhile, and a new bridge could then lead two trackers onto one line.
    if (std::exchange(isTapCandidate_, false) && !isStarted_ && tapTravel(touch) < tapSlop * QXDevice::baseScaleX) {
        addTappedBridge(lineLayer_->convertTouchToNodeSpace(touch));
    }
    Super::onTouchEnded(touch);
}

void WBInGameScrollLayer::onTouchCancelled(Touch* touch) {
    isTapCandidate_ = false;
    Super::onTouchCancelled(touch);
}

void WBInGameScrollLayer::addTappedBridge(Vec2 point) {
    // Gap n lies between lines n and n + 1. With a margin of 50 and a spacing of 60, a tap at x =
    // 180 gives 130 / 60, so gap 2. The last column has no gap, hence the - 1 in the check.
    const int gap = saturatingCast<int>((point.x - lineMargin_) / lineSpacing_);
    if (gap < 0 || gap >= columnCount() - 1) return;
    // In a crowded place the bridge lands somewhat above the tap.
    column(gap)->addBridge(makeBridge(gap, point.y));
    Global::Instance()->playSound(SoundType::Button);
}

// Walking

void WBInGameScrollLayer::quickResult() {
    if (isFinished_) return showResult();
    // Players who have started already are skipped inside onPlayer(), so START can also send off
    // the rest after some names were tapped.
    for (int index = 0; index < columnCount(); ++index) onPlayer(column(index)->nameButton());
    isFinished_ = true;
}

void WBInGameScrollLayer::onPlayer(Ref* sender) {
    Global::Instance()->playSound(SoundType::Button);
    const auto* number = kindCast<QXNumber>(sender);
    const auto* button = kindCast<QVButton>(sender);
    // A number names the column by its value and a button by its tag. The kind of sender also
    // decides the look: a tracker started by a number leaves no stars.
    const int index = number ? number->intValue() : button ? button->getTag() : noTag;
    LadderColumn* start = column(index);
    if (!start) return;

    // The first start uncovers all the outcomes at once and, through the same flag, ends the
    // adding of bridges.
    if (!std::exchange(isStarted_, true)) {
        for (int each = 0; each < columnCount(); ++each) column(each)->uncover();
    }
    // markStart() selects the button, so a second tap on a name ends here.
    if (start->nameButton()->isSelected()) return;

    auto* tracker = LadderTracker::create(index, {lineX(index), lineLength_});
    start->markStart(tracker);
    lineLayer_->addChild(tracker, trackerZOrder);
    if (number) tracker->stopEmitting();
    tracking(tracker);
}

// The highest bridge of the gap strictly below `height`, or 0 if there is none. With bridges at
// 40, 120 and 200, a height of 120 gives 40; the strict comparison keeps a tracker from taking the
// bridge it has just crossed again.
float WBInGameScrollLayer::nextBridge(int gap, float height) const {
    float next = 0;
    if (!column(gap)) return next;
    for (const float bridge : column(gap)->bridgeHeights()) {
        if (bridge < height) next = std::max(next, bridge);
    }
    return next;
}

void WBInGameScrollLayer::tracking(Ref* sender) {
    auto* tracker = static_cast<LadderTracker*>(sender);
    const int from = tracker->column();
    const float right = nextBridge(from, tracker->lastBridgeHeight());
    const float left = nextBridge(from - 1, tracker->lastBridgeHeight());
    const float duration = speedFactor_ * slowestMoveDuration;

    // makeBridge() keeps bridges on both sides of a line apart, so equal heights mean that both
    // are 0 and none is left. The first such call sends the tracker to the foot of the line, and
    // the next one finds it at 0 and ends the walk.
    if (right == left) {
        if (tracker->getPositionY() == 0) return trackingEnd(tracker);
        tracker->runAction(MoveTo::create(duration, {lineX(from), 0}));
    } else {
        const int to = right > left ? from + 1 : from - 1;
        const float height = std::max(right, left);
        // The state already describes the end of the crossing while the moves are still running;
        // the next step reads the line and height from it.
        tracker->setProgress(to, height);
        tracker->runAction(Sequence::create(
            {MoveTo::create(duration, {lineX(from), height}), MoveTo::create(duration, {lineX(to), height})}));
    }
    // Two durations match the two moves of a crossing. The last way down is a single move, so it
    // is finished well before the next call checks the position.
    performSelector(&WBInGameScrollLayer::tracking, tracker, 2 * duration);
}

void WBInGameScrollLayer::trackingEnd(Ref* sender) {
    auto* tracker = static_cast<LadderTracker*>(sender);
    tracker->stopEmitting();
    // The last crossing left the tracker's column at the line it ended on, while its starting
    // column still names the player.
    LadderColumn* arrival = column(tracker->column());
    arrival->markArrival(tracker->color());
    const GameResult::Pair pair{column(tracker->startColumn())->name(), arrival->outcome()};
    QVApplication::Instance()->getToast()->showWithText(pair.text(), 1, QVToastIconStyle::Success);

    // Each bridge swaps two neighbouring lines, so different starts lead to different ends, and a
    // dot on each line means that all the players are through.
    bool allHaveArrived = true;
    for (int index = 0; index < columnCount() && allHaveArrived; ++index) allHaveArrived = column(index)->hasArrival();
    if (allHaveArrived) {
        isFinished_ = true;
        // Saving comes before showing, because showResult() needs both the stored result and the
        // knowledge whether it reached the file.
        saveResult();
        showResult();
        if (!resultIsSaved_) showUnsavedNotice();
    }
    _stopTimer();
}

// Lists the pairs in the order of the players, not of their arrival. Each column must have a
// tracker by now, which holds because this runs only after all have arrived.
void WBInGameScrollLayer::saveResult() {
    result_.emplace();
    for (int index = 0; index < columnCount(); ++index) {
        result_->pairs.push_back({column(index)->name(), column(column(index)->tracker()->column())->outcome()});
    }
    result_->time = QXDate::Create()->timeIntervalSince1970();
    resultIsSaved_ = ResultHistory::append(*result_);
}

void WBInGameScrollLayer::showResult() {
    // Until this game is in the file, the file's newest is the game before.
    if (!result_) return;
    auto* sheet = WBResultLayer::Create()->init(WBResultLayer::Type::Newest);
    // If saving failed, the sheet gets the pairs from memory, since the newest game in the file is
    // then an earlier one.
    if (!resultIsSaved_) sheet->setResults({*result_});
    sheet->show();
}

}  // namespace game
