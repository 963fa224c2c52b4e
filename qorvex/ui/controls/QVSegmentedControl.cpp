#include "qorvex/ui/controls/QVSegmentedControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/actions/CallFunction.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/graphics/Label.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/controls/QVSegmentedData.h"
#include "qorvex/ui/controls/QVSegmentedThumb.h"
#include "qorvex/ui/images/QVImageStretchable.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

constexpr Color gray{128, 128, 128};
constexpr float slideSeconds = 0.2f;
constexpr float landingSeconds = 0.1f;

// A dragged thumb stays this many points from either end, and counts as moved once the finger pulls this much further.
constexpr float dragMargin = 2;
constexpr float overdrag = 10;

constexpr char rectFormat[] = "{{%f, %f}, {%f, %f}}";

std::string stringFromRect(const Rect& rect) {
    return QXStringUtils::format(rectFormat, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

Rect rectFromString(const std::string& text) {
    Rect rect;
    const int count =
        std::sscanf(text.c_str(), rectFormat, &rect.origin.x, &rect.origin.y, &rect.size.width, &rect.size.height);
    return count == 4 ? rect : Rect::ZERO;
}

}  // namespace

QVSegmentedControl::QVSegmentedControl()
    : tintColor_(QXColor::Create()->init(gray)),
      font_(QXFont::Create()),
      textColor_(QXColor::Create()->init(gray)),
      selectTextColor_(QXColor::Create()->init(Color::WHITE)) {}

QVSegmentedControl::~QVSegmentedControl() {
    if (!thumb_) return;
    thumb_->stopAllActions();
    thumb_->setSegmentedControl(nullptr);
}

QVSegmentedControl* QVSegmentedControl::init(const Rect& frame, const Titles& titles) {
    return init(frame, titles, QVSegmentedControlTypeUnderline);
}

QVSegmentedControl* QVSegmentedControl::init(const Rect& frame, const Titles& titles, QVSegmentedControlType type) {
    Super::init(frame);
    type_ = type;
    QVSegmentedControl::setTitlesArray(titles);
    return this;
}

void QVSegmentedControl::setTitlesArray(const Titles& titles) {
    titles_ = titles;
    if (selectedIndex_ >= titles_.size()) selectedIndex_ = 0;
    if (didAdd()) setNeedsLayout();
}

std::string QVSegmentedControl::getTitle(size_t index) const {
    if (index >= titles_.size()) return {};
    if (const auto* data = kindCast<QVSegmentedData>(titles_[index].get())) return data->getTitle();
    const auto* value = kindCast<QXValue>(titles_[index].get());
    return value ? value->asString() : std::string();
}

QVSegmentedData* QVSegmentedControl::getSelectedData() const {
    return selectedIndex_ < titles_.size() ? kindCast<QVSegmentedData>(titles_[selectedIndex_].get()) : nullptr;
}

QVSegmentedThumb* QVSegmentedControl::getThumb() {
    if (!thumb_) {
        thumb_ = QVSegmentedThumb::Create()->init(this);
        addChild(thumb_, frontmostZOrder);
    }
    return thumb_;
}

void QVSegmentedControl::setFont(QXFont* font) {
    font_ = font;
}

void QVSegmentedControl::setTextColor(QXColor* color) {
    textColor_ = color;
}

void QVSegmentedControl::setSelectTextColor(QXColor* color) {
    selectTextColor_ = color;
}

void QVSegmentedControl::setTintColor(QXColor* color) {
    tintColor_ = color;
}

void QVSegmentedControl::setBackgroundImage(QXImage* image) {
    backgroundImage_ = image;
    if (!image || !backgroundLayer_) return;
    backgroundLayer_->setImage(image);
    backgroundLayer_->setAnchorPoint(Vec2::ZERO);
    height_ = backgroundLayer_->getHeight();
}

void QVSegmentedControl::layerDidAdd() {
    listenForTouches();
    Super::layerDidAdd();
    if (type_ == QVSegmentedControlTypeSkinned) {
        backgroundLayer_ = QVImageStretchable::Create()->init(skinImage("QVSegmentedControl", "background.png"));
        backgroundLayer_->setContentSize(getContentSize());
        addChild(backgroundLayer_, backmostZOrder);
    }
    getThumb()->setSegmentedControl(this);
}

void QVSegmentedControl::setNeedsLayout() {
    const RefPtr held(this);
    Super::setNeedsLayout();
    layoutThumb();
    if (titles_.empty()) {
        sendActionsForControlEvents(QVControlEventValueChanged);
    } else {
        moveThumbToIndex(selectedIndex_, selectedIndex_ != 0 && animateToInitialSelection_);
    }
    layoutTitleLabels();
}

void QVSegmentedControl::layoutThumb() {
    const auto [width, height] = getContentSize();
    const float exactWidth = titles_.empty() ? 0 : width / static_cast<float>(titles_.size());
    segmentWidth_ = 2 * std::ceil(exactWidth / 2);
    thumbHeight_ = height - thumbEdgeInset_.vertical();

    thumbRects_.clear();
    for (size_t index = 0; index < titles_.size(); ++index) {
        const float x = segmentWidth_ * static_cast<float>(index) + thumbEdgeInset_.left;
        thumbRects_.push_back(
            stringFromRect({x, thumbEdgeInset_.top, segmentWidth_ - 2 * thumbEdgeInset_.left, thumbHeight_}));
    }

    getThumb()->setVisible(!titles_.empty());
    if (titles_.empty()) return;
    showTitleOnThumb(0);
    thumb_->setFrame(rectFromString(thumbRects_.front()));
    thumb_->setFont(font_);
}

void QVSegmentedControl::layoutTitleLabels() {
    if (titleLabels_.size() != titles_.size()) {
        for (QVText* label : std::exchange(titleLabels_, {})) label->removeFromParent();
        const auto [width, height] = getContentSize();
        const auto count = static_cast<float>(titles_.size());
        for (size_t index = 0; index < titles_.size(); ++index) {
            QVText* label =
                QVText::Create()->init({static_cast<float>(index) * width / count, height / 2, width / count, height});
            label->setFont(font_);
            label->setAnchorPoint({0, 0.5f});
            label->setTextAlign(QXAlign::Center);
            label->setTextColor(textColor_);
            addChild(label);
            titleLabels_.emplace_back(label);
        }
    }
    for (size_t index = 0; index < titles_.size(); ++index) titleLabels_[index]->setText(getTitle(index));
}

void QVSegmentedControl::setSelectedIndex(size_t index, bool animated, bool sendEvent) {
    moveThumbToIndex(index, animated, sendEvent);
}

void QVSegmentedControl::moveThumbToIndex(size_t index, bool animated, bool sendEvent) {
    if (index >= titles_.size()) return;
    const RefPtr held(this);
    selectedIndex_ = index;
    if (sendEvent) sendActionsForControlEvents(QVControlEventValueChanged);

    // A target may have selected another segment meanwhile, and a slide that is under way has the wrong goal.
    if (selectedIndex_ >= thumbRects_.size()) return;
    const Rect frame = rectFromString(thumbRects_[selectedIndex_]);
    getThumb()->stopAllActions();
    if (animated) return slideThumbTo(frame.origin);
    thumb_->setFrame(frame);
    activate();
}

void QVSegmentedControl::slideThumbTo(Vec2 position) {
    thumb_->deactivate();
    fadeThumbTitle(slideSeconds, 0);
    thumb_->runAction(Sequence::create({
        MoveTo::create(slideSeconds, position),
        CallFunction::create([this] {
            if (crossFadeLabelsOnDrag_) updateTitles();
            activate();
        }),
    }));
}

void QVSegmentedControl::activate() {
    trackingThumb_ = moved_ = false;
    showTitleOnThumb(selectedIndex_);
    fadeThumbTitle(landingSeconds, 255);
    performAfter(landingSeconds, [this] { getThumb()->activate(); });
}

void QVSegmentedControl::showTitleOnThumb(size_t index) {
    if (index < titles_.size()) getThumb()->getTextLayer()->setText(getTitle(index));
}

void QVSegmentedControl::fadeThumbTitle(float duration, uint8_t opacity) {
    if (type_ != QVSegmentedControlTypeUnderline) return;
    Label* label = getThumb()->getTextLayer()->getLabel();
    label->stopAllActions();
    label->runAction(FadeTo::create(duration, opacity));
}

void QVSegmentedControl::snap(bool animated) {
    const size_t index = snapToIndex_ == segmentUnderThumb ? segmentAt(getThumb()->getCenter().x) : snapToIndex_;
    if (index >= titles_.size()) return;
    getThumb()->deactivate();
    showTitleOnThumb(index);
    if (animated) {
        moveThumbToIndex(index, true);
    } else if (index < thumbRects_.size()) {
        thumb_->setFrame(rectFromString(thumbRects_[index]));
    }
}

void QVSegmentedControl::toggle() {
    snapToIndex_ = snapToIndex_ == 0 ? 1 : 0;
    snap(true);
}

void QVSegmentedControl::updateTitles() {
    if (segmentWidth_ <= 0) return;
    const float center = getThumb()->getCenter().x;
    const size_t index = segmentAt(center);
    const float fraction = center / segmentWidth_ - static_cast<float>(index);

    // Whole on a segment's middle, and down to a half at a border that leads to another segment.
    float strength = 1;
    if (index >= 1 && fraction < 0.5f) {
        strength = fraction + 0.5f;
    } else if (index + 1 < titles_.size()) {
        strength = 1.5f - fraction;
    }
    thumb_->getTextLayer()->setOpacity(saturatingCast<uint8_t>(strength * 255));
    showTitleOnThumb(index);
}

size_t QVSegmentedControl::segmentAt(float x) const {
    if (titles_.empty() || segmentWidth_ <= 0) return 0;
    return std::min(saturatingCast<size_t>(x / segmentWidth_), titles_.size() - 1);
}

bool QVSegmentedControl::onTouchBegan(Touch* touch) {
    if (!isOnScreen() || !isTouchInside(touch)) return false;
    const Vec2 point = convertTouchToNodeSpace(touch);
    const float thumbCenter = getThumb()->getCenter().x;

    activated_ = false;
    snapToIndex_ = segmentAt(thumbCenter);
    if (thumb_->getBoundingBox().contains(point)) {
        trackingThumb_ = true;
        thumb_->deactivate();
        dragOffset_ = thumbCenter - point.x;
    }
    return true;
}

void QVSegmentedControl::onTouchMoved(Touch* touch) {
    if (!trackingThumb_) return;
    const float center = convertTouchToNodeSpace(touch).x + dragOffset_;
    const float halfWidth = getThumb()->getWidth() / 2;
    const float beyondEnd = std::max(dragMargin - (center - halfWidth), center + halfWidth - (getWidth() - dragMargin));

    if (beyondEnd > 0) {
        snapToIndex_ = segmentAt(thumb_->getCenter().x);
        if (beyondEnd > overdrag) moved_ = true;
        snap(false);
    } else {
        thumb_->setCenter({center, thumb_->getCenter().y});
        moved_ = true;
    }
    if (crossFadeLabelsOnDrag_) updateTitles();
}

void QVSegmentedControl::onTouchEnded(Touch* touch) {
    if (trackingThumb_ && !moved_ && titles_.size() == 2) return toggle();
    const float x = convertTouchToNodeSpace(touch).x;
    snapToIndex_ = segmentAt(x < getWidth() ? x : getWidth() - 1);
    snap(true);
}

void QVSegmentedControl::onTouchCancelled(Touch*) {
    if (trackingThumb_) snap(false);
}

}  // namespace qorvex
