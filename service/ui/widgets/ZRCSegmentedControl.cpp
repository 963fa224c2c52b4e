/*
 * Builds one button per item and keeps exactly one of them selected once a selection has been
 * made. Each button carries a dictionary as its user object, with its index and the coloured
 * blocks that its style adds; taps read the index from it, and marking reads the line. The
 * starting choice and taps both go through _setSelectIndex, which updates the buttons, stores the
 * index and then sends the event. Items, style and font size have to be set before the control
 * enters the scene, because the segments are made from them there.
 */
#include "service/ui/widgets/ZRCSegmentedControl.h"

#include <utility>

#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/controls/QVButton.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"

namespace service {

namespace {

enum class Tag { Segment = 100 };

// The keys of a segment's user object.
constexpr char indexKey[] = "index";
constexpr char lineKey[] = "line";
constexpr char backgroundKey[] = "background";

constexpr ZRCServiceCodes lightSegmentCodes = {{300, 301}};
constexpr ZRCServiceCode titleColoredLineCode = 101;

constexpr float lineHeight = 2;
constexpr Color defaultUnderlineColor{235, 235, 235};
constexpr Color defaultFilledLineColor{80, 80, 80};

// An item that is neither kind gives an empty title, but still takes up a segment.
std::string titleOf(const Ref* item) {
    if (const auto* data = kindCast<ZRCSegmentedData>(item)) return data->getTitle();
    const auto* value = kindCast<QXValue>(item);
    return value ? value->asString() : "";
}

const QXDictionary* partsOf(const QVButton* button) {
    return button ? kindCast<QXDictionary>(button->getUserObject()) : nullptr;
}

void setTitleColor(QVButton& button, const char* key) {
    QXColor* color = ZRCThemeManager::getColor(key);
    // Without the theme's colour the button keeps the title colours it has.
    if (!color) return;
    button.setTextColor(color, QVControlStateNormal);
    button.setTextColor(color, QVControlStateSelected);
}

void markSegment(QVButton& button, bool selected) {
    button.setSelected(selected);
    const QXDictionary* parts = partsOf(&button);
    // The line is what shows the selection. A segment without one, as in a style with bare titles,
    // changes only its selected state.
    if (auto* line = parts ? dynamic_cast<Node*>(parts->objectForKey(lineKey)) : nullptr) line->setVisible(selected);
}

}  // namespace

ZRCSegmentedControl* ZRCSegmentedControl::init(const Rect& frame, Items items, ZRCSegmentedControlType type,
                                               ZRCSegmentedControlStyle style) {
    setFrame(frame);
    items_ = std::move(items);
    type_ = type;
    style_ = style;
    return this;
}

ZRCSegmentedData* ZRCSegmentedControl::getSelectedData() const {
    // The index is -1 until something is chosen, and setSelectedIndex accepts any number, so it is
    // checked here and not there.
    if (selectedIndex_ < 0 || selectedIndex_ >= std::ssize(items_)) return nullptr;
    return kindCast<ZRCSegmentedData>(items_[static_cast<size_t>(selectedIndex_)].get());
}

void ZRCSegmentedControl::layerDidAdd() {
    // A target that hears of the first selection may remove the control.
    const RefPtr self(this);
    Super::layerDidAdd();
    const int count = static_cast<int>(items_.size());
    for (int index = 0; index < count; ++index) addSegment(index);
    // The segments must exist by now, as an index without a button is ignored. With no items at
    // all, nothing is selected and nothing is sent.
    _setSelectIndex(selectedIndex_ >= 0 && selectedIndex_ < count ? selectedIndex_ : 0);
    // Set last, so that for the starting selection firstSendAction_ alone decides whether it is
    // sent.
    loaded_ = true;
}

void ZRCSegmentedControl::addSegment(int index) {
    // Three items in a width of 300 give segments 100 wide, at x 0, 100 and 200. The list is not
    // empty here, since this runs once per item.
    const float width = getWidth() / static_cast<float>(items_.size());
    QVButton* button = QVButton::Create()->init({width * static_cast<float>(index), 0, width, getHeight()});
    button->addTarget(this, &ZRCSegmentedControl::buttonTapped);
    button->setText(titleOf(items_[static_cast<size_t>(index)]));
    button->setTouchDepth(getTouchDepth());
    button->setFont(QXFont::Create()->init(fontSize_));
    button->setTag(Tag::Segment);
    addChild(button);

    QXDictionary* parts = QXDictionary::Create();
    parts->setObject(indexKey, QXValue::Create()->init(index));
    decorateSegment(*button, *parts);
    // Attached before any selection is made; without it a tap finds no index and marking finds no
    // line.
    button->setUserObject(parts);
    buttons_.emplace_back(button);
}

void ZRCSegmentedControl::decorateSegment(QVButton& button, QXDictionary& parts) const {
    const ZRCServiceCode code = ZRCGlobal::serviceCode();
    const char* segmentKey = isAmong(code, lightSegmentCodes) ? "text_light" : "button";
    const Size line(button.getWidth(), lineHeight * QXDevice::baseScale);

    if (style_ == ZRCSegmentedControlStyle::Underlined) {
        const QXColor* color = themeColorOr(segmentKey, defaultUnderlineColor);
        parts.setObject(lineKey, addColorBlock(button, color, {Vec2::ZERO, line}));
        setTitleColor(button, "text");
    } else if (style_ == ZRCSegmentedControlStyle::Filled) {
        const QXColor* fill = themeColorOr(segmentKey, Color::WHITE);
        // Code 101 draws the line in the colour that the titles have; other codes use the
        // navigation colour. The grey steps in when the theme lacks the one asked for.
        const QXColor* color =
            themeColorOr(code == titleColoredLineCode ? "button_text" : "navigation", defaultFilledLineColor);
        parts.setObject(backgroundKey, addColorBlock(button, fill, button.getBounds()));
        // The line's rectangle starts one line height up from the edge: with a baseScale of 2 it
        // is 4 thick and starts at y 4, while the underlined style starts at 0.
        parts.setObject(lineKey, addColorBlock(button, color, {{0, line.height}, line}));
        setTitleColor(button, "button_text");
    }
}

void ZRCSegmentedControl::_setSelectIndex(int index) {
    // Before the control has entered the scene there are no buttons, so every index is ignored;
    // setSelectedIndex is the way to choose a start.
    if (index < 0 || index >= std::ssize(buttons_)) return;
    for (QVButton* button : buttons_) markSegment(*button, button == buttons_[static_cast<size_t>(index)]);
    // Stored before the event goes out, so a target that asks for the selected index or data gets
    // the new one.
    selectedIndex_ = index;
    // With firstSendAction_ false, the selection made during layerDidAdd is silent and the later
    // ones are sent.
    if (firstSendAction_ || loaded_) sendActionsForControlEvents(QVControlEventValueChanged);
}

void ZRCSegmentedControl::buttonTapped(Ref* sender) {
    // A disabled control ignores taps, while _setSelectIndex called from code still selects.
    if (tagOf<Tag>(sender) != Tag::Segment || !isEnabled()) return;
    if (const auto* parts = partsOf(kindCast<QVButton>(sender))) _setSelectIndex(parts->valueForKey(indexKey)->asInt());
}

}  // namespace service
