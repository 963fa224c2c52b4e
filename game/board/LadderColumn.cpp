/*
 * Keeps all that belongs to one line of the ladder as entries of a dictionary, under the keys
 * below, and casts them back to their types when asked. build() has to run first, because the
 * accessors for the line, the name and the outcome use its entries without a check. For the other
 * keys a missing entry is itself the state: no bridges yet, no tracker started, nobody arrived, or
 * the cover already taken off.
 */
#include "game/board/LadderColumn.h"

#include <algorithm>

#include "game/board/LadderTracker.h"
#include "game/shell/LayerParts.h"
#include "platform/engine/actions/Delay.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/RemoveSelf.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/graphics/Label.h"
#include "platform/engine/graphics/Sprite.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/runtime/QXDevice.h"

namespace game {
namespace {

// The casts in the accessors are static, so an entry must be stored with exactly the type that the
// reader of its key expects.
constexpr char lineKey[] = "line_sprite";
constexpr char nameKey[] = "player_button";
constexpr char bridgesKey[] = "bridge_array";
constexpr char outcomeKey[] = "penalty_label";
constexpr char coverKey[] = "penalty_hide_image";
constexpr char trackerKey[] = "line_tracker";
constexpr char trackerColorKey[] = "line_tracker_color";
constexpr char startDotKey[] = "tracker_pivot_top";
constexpr char arrivalDotKey[] = "tracker_pivot_bottom";

// Unscaled points, multiplied by the same horizontal scale as the board's line spacing, so that
// labels and lines keep their proportions.
constexpr float lineWidth = 20;
constexpr Size nameSize{60, 40};
constexpr Size labelSize{100, 23};
constexpr Size nameTextMargin{4, 6};
/// A long outcome must not show beside its cover.
constexpr Size labelTextMargin{5, 0};
constexpr Size dotSize{15, 15};
constexpr float arrivalDotHeight = 5;
constexpr Color startedNameTint{200, 200, 200};

// The fade is over in half the time that passes before the cover is removed, so it is out of sight
// by then.
constexpr float coverFadeDuration = 0.15f;
constexpr float coverRemovalDelay = 0.3f;

/// Keeps the title of a button that hangs by its middle inside the margins.
void fitTitle(QVButton* button, Size margin) {
    // Such a title is centred on its left inset, so the right one has to stand for both sides.
    button->getTextLayer()->setTextEdgeInsets(
        {.top = margin.height, .bottom = margin.height, .right = 2 * margin.width});
    // The text gets what both margins leave: a name 60 wide with margins of 4 has 52.
    shrinkToFit(button->getTextLayer(), button->getWidth() - 2 * margin.width);
}

}  // namespace

// Name, labels, bridges and dots become children of the line, so their heights count from its
// lower end, and they scroll along with it.
LadderColumn* LadderColumn::build(QVLayer* lineLayer, int index, Vec2 top, const std::string& name,
                                  const std::string& outcome) {
    const float scale = QXDevice::baseScaleX;
    QVImageLayer* line = addPicture(lineLayer, "res/line_bg.png", {top.x, 0, lineWidth * scale, top.y});
    line->setAnchorPoint({0.5f, 0});
    setObject(lineKey, line);

    QVButton* button = makeButton({{0, top.y}, nameSize * scale}, "res/name_bg.png", name, slateGray);
    button->setTextColor(makeColor(Color::BLACK), QVControlStateSelected);
    button->setAnchorPoint({0.5f, 0});
    fitTitle(button, nameTextMargin * scale);
    // The board's onPlayer() finds the column again by this tag.
    button->setTag(index);
    line->addChild(button);
    setObject(nameKey, button);

    // A label moves in by no more than the room that the board's side margin lacks, which is less than the gap between
    // two labels of one row. A layer narrower than a label keeps it at the left.
    const float halfLabel = labelSize.width * scale / 2;
    // At scale 1 a label reaches 50 to either side. In a layer 320 wide, a line at 40 gets a shift
    // of 10 and one at 280 a shift of -10; from a margin of 50 on, the shift is 0. The inner max
    // keeps the upper bound from falling below the lower one, which std::clamp does not allow.
    const float shift = std::clamp(top.x, halfLabel, std::max(halfLabel, lineLayer->getWidth() - halfLabel)) - top.x;
    const auto addLabel = [&](const char* key, const char* imageFile, const std::string& text) {
        QVButton* label = makeButton({{shift, 0}, labelSize * scale}, imageFile, text, Color::WHITE);
        // An anchor of 1 hangs the label right below the line, one of 2 a whole label lower. With
        // a height of 23, odd columns take -23 to 0 and even ones -46 to -23.
        label->setAnchorPoint({0.5f, index % 2 == 0 ? 2.0f : 1.0f});
        fitTitle(label, labelTextMargin * scale);
        line->addChild(label);
        setObject(key, label);
    };
    // The cover gets the same frame as the outcome and is added after it, so it lies on top.
    addLabel(outcomeKey, "res/label_blue.png", outcome);
    addLabel(coverKey, "res/label_red.png", "?");
    return this;
}

QVImageLayer* LadderColumn::line() const {
    return static_cast<QVImageLayer*>(objectForKey(lineKey));
}

QVButton* LadderColumn::nameButton() const {
    return static_cast<QVButton*>(objectForKey(nameKey));
}

// The button's title is the only place where the name is kept; outcome() reads its label in the
// same way.
std::string LadderColumn::name() const {
    return nameButton()->textForState(QVControlStateNormal);
}

std::string LadderColumn::outcome() const {
    return static_cast<QVButton*>(objectForKey(outcomeKey))->textForState(QVControlStateNormal);
}

// The bridge is both listed and drawn: the list is what bridgeHeights() walks, the child is what
// the player sees. One without the other would give a bridge that is invisible or has no effect.
void LadderColumn::addBridge(QVImageLayer* bridge) {
    if (!objectForKey(bridgesKey)) setObject(bridgesKey, QXArray::create());
    static_cast<QXArray*>(objectForKey(bridgesKey))->addObject(bridge);
    line()->addChild(bridge, line()->getLocalZOrder() - 1);
}

// In the order in which the bridges were added, not sorted by height. Empty for a line without
// bridges, such as the last one.
std::vector<float> LadderColumn::bridgeHeights() const {
    std::vector<float> heights;
    if (const auto* bridges = static_cast<QXArray*>(objectForKey(bridgesKey))) {
        // The heights are read off the pictures, so the trackers cannot walk anything but what is drawn.
        for (Ref* bridge : *bridges) heights.push_back(static_cast<QVImageLayer*>(bridge)->getPositionY());
    }
    return heights;
}

void LadderColumn::uncover() {
    auto* cover = static_cast<QVButton*>(objectForKey(coverKey));
    if (!cover) return;
    cover->getImageLayer()->getSprite()->runAction(FadeTo::fadeOut(coverFadeDuration));
    cover->getTextLayer()->getLabel()->runAction(FadeTo::fadeOut(coverFadeDuration));
    cover->runAction(Sequence::create({Delay::create(coverRemovalDelay), RemoveSelf::create()}));
    // The entry goes at once, while the button is still fading, so a second call finds no cover
    // and does not start the fade again.
    removeObjectForKey(coverKey);
}

LadderTracker* LadderColumn::tracker() const {
    return static_cast<LadderTracker*>(objectForKey(trackerKey));
}

// The selected state also serves as the mark that this player has started, which onPlayer() checks
// to keep a column to one tracker. The tracker stays on record because the results are later read
// from the column where it ended.
void LadderColumn::markStart(LadderTracker* tracker) {
    nameButton()->setSelected(true);
    nameButton()->setImageColor(makeColor(startedNameTint));
    setObject(trackerKey, tracker);
    setObject(trackerColorKey, tracker->color());
    addDot(startDotKey, line()->getHeight(), tracker->color());
}

// The dot itself is the mark, so nothing else has to be kept in step with it.
bool LadderColumn::hasArrival() const {
    return objectForKey(arrivalDotKey);
}

void LadderColumn::markArrival(QXColor* color) {
    addDot(arrivalDotKey, arrivalDotHeight * QXDevice::baseScaleX, color);
}

void LadderColumn::addDot(const char* key, float y, QXColor* color) {
    setObject(key, addTrackerDot(line(), {{0, y}, dotSize * QXDevice::baseScaleX}, color));
}

}  // namespace game
