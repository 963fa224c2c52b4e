/*
 * Wraps one engine label in a layer and passes text, font, colour and effects on to it. The
 * constructor makes a system font label, which init() swaps for one read from a file when the type
 * asks for it, so init() belongs before the other setters. The label gets its size and place in
 * layoutSublayers(), from the layer's size and the insets.
 */
#include "qorvex/ui/text/QVText.h"

#include "platform/engine/graphics/Label.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXTheme.h"

namespace qorvex {
namespace {

float scaledSystemFontSize() {
    return QXTheme::Instance()->getSystemFontSize() * QXDevice::baseScale;
}

}  // namespace

QVText::QVText() {
    installLabel(Label::createWithSystemFont("", QXTheme::Instance()->getSystemFontName(), scaledSystemFontSize()));
    alignLabel(*label_, textAlign_);
}

QVText* QVText::init(const Rect& frame) {
    return init(frame, QVTextType::SystemFont);
}

QVText* QVText::init(const Rect& frame, QVTextType type) {
    Super::init(frame);
    textType_ = type;
    if (type == QVTextType::TrueType) {
        // The constructor's label is dropped here, together with whatever text was set on it.
        installLabel(
            Label::createWithFontFile("", QXTheme::Instance()->getSystemFontFilePath(), scaledSystemFontSize()));
        // Where the theme names no font file, the label goes by this name.
        label_->setFontName(QXTheme::Instance()->getSystemFontName());
    }
    return this;
}

void QVText::installLabel(Label* label) {
    removeChild(label_);
    label_ = label;
    label_->setTextColor(Color::BLACK);
    // A z-order of -1 keeps the label behind children added at 0.
    addChild(label_, -1);
}

std::string QVText::getDescription() const {
    return QXStringUtils::format("<QVText>[%p] | >", static_cast<const void*>(this));
}

std::string QVText::getText() const {
    return label_->getString();
}

void QVText::setText(const std::string& text) {
    label_->setString(text);
}

int QVText::length() const {
    return label_->getStringLength();
}

void QVText::setFont(QXFont* font) {
    // Objects are compared, not their contents: a font changed in place and set again has no
    // effect.
    if (font == font_) return;
    font_ = font;
    if (!font) return;
    label_->setFontName(font->getFontName());
    if (textType_ == QVTextType::TrueType) label_->setFontFile(font->getFontFilePath());
    label_->setFontSize(font->getFontSize() * QXDevice::baseScale);
}

void QVText::setTextColor(QXColor* color) {
    if (color == textColor_) return;
    textColor_ = color;
    if (color) label_->setTextColor(color->getColor3B());
}

void QVText::setTextAlign(QXAlign align) {
    textAlign_ = align;
    alignLabel(*label_, align);
}

void QVText::enableShadow(QXColor* color, const Size& offset, int blurRadius) {
    if (color) label_->enableShadow(color->getColor4B(), offset, blurRadius);
}

void QVText::enableOutline(QXColor* color, int size) {
    if (color) label_->enableOutline(color->getColor4B(), size);
}

void QVText::enableGlow(QXColor* color) {
    if (color && textType_ != QVTextType::TrueType) label_->enableGlow(color->getColor4B());
}

void QVText::disableEffect() {
    label_->disableEffect();
}

void QVText::layoutSublayers() {
    const Size size = getContentSize();
    // Dimensions are the label's content size, but reading them does not shape its text.
    if (size.width <= 0 || size.height <= 0 || size == label_->getDimensions()) return;

    // The check above compares the label with the whole size, without the insets. With insets of 5
    // at both sides a layer 100 wide has a label 90 wide, so the two differ and the label is set
    // again at each layout.
    label_->setDimensions({size.width - textEdgeInsets_.horizontal(), size.height - textEdgeInsets_.vertical()});
    label_->setAnchorPoint(getAnchorPoint());
    label_->setPosition(textEdgeInsets_.left, textEdgeInsets_.bottom);
}

}  // namespace qorvex
