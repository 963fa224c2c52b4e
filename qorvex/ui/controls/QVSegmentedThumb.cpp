/*
 * Draws the sliding piece of a segmented control as a stretched skin or a thin coloured bar, with
 * a title on top. The control passed to init decides which of the two is built, and is asked again
 * later for its select text colour and for whether labels cross-fade. The title layer appears only
 * when getTextLayer first runs, so the font, colour and size methods test for it. activate and
 * deactivate switch between the looks at rest and in motion, and setContentSize passes each new
 * size to the layers that exist.
 */
#include "qorvex/ui/controls/QVSegmentedThumb.h"

#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/controls/QVSegmentedControl.h"
#include "qorvex/ui/images/QVImageStretchable.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

constexpr float fontSize = 13;
constexpr float underlineHeight = 2;
constexpr uint8_t dimmedOpacity = 204;

}  // namespace

QVSegmentedThumb::QVSegmentedThumb() : font_(QXFont::Create()->init(fontSize)) {
    setCascadesOpacity(true);
}

QVSegmentedThumb* QVSegmentedThumb::init(QVSegmentedControl* control) {
    segmentedControl_ = control;
    // Without a control the thumb gets neither skin nor bar.
    if (!control) return this;

    if (control->getType() == QVSegmentedControlTypeSkinned) {
        backgroundLayer_ = QVImageStretchable::Create();
        backgroundLayer_->setCascadesOpacity(true);
        addChild(backgroundLayer_);
        // Comes after backgroundLayer_ is set, because setBackgroundImage passes the picture on
        // only to an existing layer.
        setBackgroundImage(skinImage("QVSegmentedThumb", "thumb.png"));
    } else if (control->getType() == QVSegmentedControlTypeUnderline) {
        // Read once, for the bar; white stands in when the control has no select text colour.
        const QXColor* color = control->getSelectTextColor();
        colorBarLayer_ = ColorLayer::create(color ? color->getColor4B() : Color::WHITE, Size::ZERO);
        addChild(colorBarLayer_);
    }
    return this;
}

QVText* QVSegmentedThumb::getTextLayer() {
    if (!textLayer_) {
        textLayer_ = QVText::Create()->init(getBounds());
        textLayer_->setCascadesOpacity(true);
        textLayer_->setTextAlign(QXAlign::Center);
        textLayer_->setFont(font_);
        if (segmentedControl_) textLayer_->setTextColor(segmentedControl_->getSelectTextColor());
        addChild(textLayer_, frontmostZOrder);
    }
    return textLayer_;
}

QXFont* QVSegmentedThumb::getFont() const {
    return textLayer_ ? textLayer_->getFont() : nullptr;
}

void QVSegmentedThumb::setFont(QXFont* font) {
    if (textLayer_) textLayer_->setFont(font);
}

QXColor* QVSegmentedThumb::getTextColor() const {
    return textLayer_ ? textLayer_->getTextColor() : nullptr;
}

void QVSegmentedThumb::setTextColor(QXColor* color) {
    if (textLayer_) textLayer_->setTextColor(color);
}

void QVSegmentedThumb::setBackgroundImage(QXImage* image) {
    backgroundImage_ = image;
    shouldCastShadow_ = !image;
    if (!image || !backgroundLayer_) return;
    backgroundLayer_->setImage(image);
    backgroundLayer_->setAnchorPoint(Vec2::ZERO);
}

void QVSegmentedThumb::setHighlightedBackgroundImage(QXImage* image) {
    highlightedBackgroundImage_ = image;
}

void QVSegmentedThumb::setTintColor(QXColor* color) {
    tintColor_ = color;
    setNeedsDisplay(true);
}

void QVSegmentedThumb::setSelected(bool selected) {
    selected_ = selected;
    // Dims to 204 of 255, or 80 percent, only when selected without cross-fading and without a
    // highlighted image; every other case restores full opacity.
    setOpacity(selected && !crossFadesLabels() && !highlightedBackgroundImage_ ? dimmedOpacity : 255);
    setNeedsDisplay(true);
}

void QVSegmentedThumb::activate() {
    setSelected(false);
    // Undoes deactivate's zero opacity, and builds the title layer if this is its first use.
    if (!crossFadesLabels()) getTextLayer()->setOpacity(255);
}

void QVSegmentedThumb::deactivate() {
    setSelected(true);
    if (!crossFadesLabels()) getTextLayer()->setOpacity(0);
}

bool QVSegmentedThumb::crossFadesLabels() const {
    return segmentedControl_ && segmentedControl_->getCrossFadeLabelsOnDrag();
}

void QVSegmentedThumb::setContentSize(Size size) {
    // The base class takes the size first, so that getBounds below reflects it.
    Super::setContentSize(size);
    if (backgroundLayer_) backgroundLayer_->setContentSize(size);
    if (colorBarLayer_) colorBarLayer_->setContentSize({size.width, underlineHeight * QXDevice::baseScale});
    if (textLayer_) textLayer_->setFrame(getBounds());
}

void QVSegmentedThumb::layerDidAdd() {
    Super::layerDidAdd();
    if (backgroundImage_ && !selected_ && backgroundLayer_) backgroundLayer_->setContentSize(getContentSize());
}

}  // namespace qorvex
