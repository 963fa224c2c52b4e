/*
 * Shows text through a `TextLayout` that is made when first needed and kept until the text or
 * style changes. Setters go through `restyle`, which drops the layout if the value is new.
 * Drawing, the shown lines and the size of a label without a box all ask `layout()`, which shapes
 * the text again if necessary.
 */
#include "platform/engine/graphics/Label.h"

#include <algorithm>

#include "platform/engine/graphics/TextLayout.h"

namespace engine {

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize) {
    auto* label = createNode<Label>();
    label->setString(text);
    label->setFontName(fontName);
    label->setFontSize(fontSize);
    return label;
}

Label* Label::createWithFontFile(const std::string& text, const std::string& fontFile, float fontSize) {
    Label* label = createWithSystemFont(text, "", fontSize);
    label->setFontFile(fontFile);
    return label;
}

Label::Label() {
    Node::setAnchorPoint({0.5f, 0.5f});
}

// Defined here, where `TextLayout` is complete, as deleting the layout requires.
Label::~Label() = default;

// Setting an equal value costs one comparison and keeps the shaped text, so a caller may repeat a
// setter freely.
template <class T>
void Label::restyle(T& field, const T& value) {
    if (field == value) return;
    field = value;
    invalidateLayout();
}

void Label::setString(const std::string& text) {
    restyle(text_, text);
}

int Label::getStringLength() const {
    // Counts the bytes that start a UTF-8 character; those of the form 10xxxxxx continue one. "é"
    // as C3 A9 counts 1, as A9 & C0 is 80. A combining mark counts as a character of its own.
    return static_cast<int>(std::ranges::count_if(text_, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

void Label::setFontName(const std::string& name) {
    restyle(style_.fontName, name);
}

void Label::setFontFile(const std::string& path) {
    restyle(style_.fontFile, path);
}

void Label::setFontSize(float size) {
    restyle(style_.fontSize, size);
}

void Label::setSmallestFontSize(float size) {
    restyle(style_.smallestFontSize, size);
}

void Label::setLineHeight(float height) {
    restyle(style_.lineHeight, height);
}

void Label::setLineLimit(int lines) {
    restyle(style_.lineLimit, std::max(0, lines));
}

void Label::setBalancesLines(bool balances) {
    restyle(style_.balancesLines, balances);
}

void Label::setDimensions(Size dimensions) {
    // Negative sides become 0. A box needs both sides: {200, 0} still takes its content size from
    // the layout.
    restyle(style_.dimensions, {std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height)});
}

void Label::setAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    restyle(style_.horizontalAlignment, horizontal);
    restyle(style_.verticalAlignment, vertical);
}

void Label::setTextColor(Color color) {
    restyle(style_.color, color);
}

void Label::enableShadow(Color color, Size offset, int blurRadius) {
    restyle(style_.shadow, {TextShadow{color, offset, blurRadius}});
}

void Label::enableOutline(Color color, int size) {
    restyle(style_.outline, {TextOutline{color, size}});
}

void Label::enableGlow(Color color) {
    restyle(style_.glow, {color});
}

void Label::disableEffect() {
    // Empty braces stand for the field's default value. A label without effects keeps its layout.
    restyle(style_.shadow, {});
    restyle(style_.outline, {});
    restyle(style_.glow, {});
}

std::vector<std::string> Label::getShownLines() const {
    return layout().lines();
}

float Label::getShownFontSize() const {
    return layout().fontSize();
}

void Label::draw(Renderer& renderer, const Transform& transform) {
    // The node's colour is handed over at each draw, so a change of it needs no new layout, unlike
    // `setTextColor`.
    layout().draw(renderer, transform, getDisplayedColor());
}

Size Label::measureContentSize() const {
    // A label in a box is not shaped until it is seen.
    const bool boxed = style_.dimensions.width > 0 && style_.dimensions.height > 0;
    return boxed ? style_.dimensions : layout().size();
}

Rect Label::getDrawnArea() const {
    // Room for what is drawn outside the content: a size of 100 by 20 with an overhang of 5 gives
    // 110 by 30, starting at (-5, -5).
    const float overhang = TextLayout::overhang(style_);
    const Size size = getContentSize();
    return {-overhang, -overhang, size.width + 2 * overhang, size.height + 2 * overhang};
}

std::string Label::shownText(TextStyle&) const {
    return text_;
}

void Label::invalidateLayout() {
    // Content size and drawn area both derive from the text and style, so they have to be marked
    // stale along with the layout.
    layout_.reset();
    invalidateContentSize();
    invalidateBounds();
}

// The reference holds until the next change of text or style, which destroys the layout.
TextLayout& Label::layout() const {
    if (!layout_) {
        // `shownText` gets a copy that it may alter for this layout; `style_` keeps what the
        // setters stored.
        TextStyle style = style_;
        const std::string text = shownText(style);
        layout_ = std::make_unique<TextLayout>(text, std::move(style));
    }
    return *layout_;
}

}  // namespace engine
