#include "platform/engine/graphics/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/graphics/Fonts.h"
#include "platform/engine/graphics/Renderer.h"
#include "platform/engine/graphics/TextPainter.h"
#include "platform/engine/graphics/Texture.h"
#include "platform/engine/scene/Transform.h"

namespace engine {
namespace {

// In font sizes.
constexpr float naturalLineHeight = 1.25f;
constexpr float baselineBelowMiddle = 0.37f;
/// A last line may stick out of the box by the blank space above and below its letters.
constexpr float heightTolerance = 0.35f;

constexpr float largestFontSize = 2000;
constexpr float largestZoom = 4;

/// Letters do not shrink quite in proportion to the size, so each step aims a little lower.
constexpr float shrinkSlack = 0.97f;
constexpr int mostShrinks = 4;
/// In points: rounding lets a word that fits stick out by less.
constexpr float widthTolerance = 0.01f;
constexpr char ellipsis[] = "\u2026";

float lineHeightOf(const TextStyle& style) {
    return style.lineHeight > 0 ? style.lineHeight : style.fontSize * naturalLineHeight;
}

/// The first line is shown even when it does not fit.
int linesThatFit(const TextStyle& style) {
    const int limit = style.lineLimit > 0 ? style.lineLimit : INT_MAX;
    if (!(style.dimensions.height > 0)) return limit;
    const float room = style.dimensions.height + style.fontSize * heightTolerance;
    return std::clamp(saturatingCast<int>(room / lineHeightOf(style)), 1, limit);
}

/// How far the effects reach beyond the letters.
float effectMarginOf(const TextStyle& style) {
    float margin = 0;
    if (const auto& shadow = style.shadow) {
        margin =
            std::max(std::abs(shadow->offset.width), std::abs(shadow->offset.height)) + std::max(0, shadow->blurRadius);
    }
    if (style.outline) margin = std::max<float>(margin, style.outline->size);
    if (style.glow) margin = std::max(margin, TextPainter::glowRadius(style));
    return margin + 2;
}

float toPoints(int pangoUnits) {
    return static_cast<float>(pangoUnits) / PANGO_SCALE;
}

bool isSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

/// The end of the line's text, less the spaces at its end, which may stick out of the box.
int endOfWords(const PangoLayoutLine* line, const std::string& text) {
    int end = line->start_index + line->length;
    while (end > line->start_index && isSpace(text[end - 1])) --end;
    return end;
}

/// How wide the text between the two indices of the line is drawn.
float widthOf(PangoLayoutLine* line, int start, int end) {
    if (end <= start) return 0;
    int* ranges = nullptr;
    int count = 0;
    pango_layout_line_get_x_ranges(line, start, end, &ranges, &count);
    int left = INT_MAX;
    int right = INT_MIN;
    for (int i = 0; i < count; ++i) {
        left = std::min(left, ranges[2 * i]);
        right = std::max(right, ranges[2 * i + 1]);
    }
    g_free(ranges);
    return count > 0 ? toPoints(right - left) : 0;
}

float widestLineOf(PangoLayout* layout, const std::string& text) {
    float widest = 0;
    for (GSList* link = pango_layout_get_lines_readonly(layout); link; link = link->next) {
        auto* line = static_cast<PangoLayoutLine*>(link->data);
        widest = std::max(widest, widthOf(line, line->start_index, endOfWords(line, text)));
    }
    return widest;
}

Color mixed(Color color, Color tint) {
    return {uint8_t(color.r * tint.r / 255), uint8_t(color.g * tint.g / 255), uint8_t(color.b * tint.b / 255), color.a};
}

/// A soft hyphen is never seen, since a line breaks only at a space, yet Unicode would break there and hide it.
std::string withoutSoftHyphens(const std::string& text) {
    constexpr std::string_view softHyphen = "\u00AD";
    std::string shown;
    shown.reserve(text.size());
    for (size_t start = 0; start < text.size();) {
        const size_t found = std::min(text.find(softHyphen, start), text.size());
        shown.append(text, start, found - start);
        start = found + softHyphen.size();
    }
    return shown;
}

/// A line breaks only at a space: each run of other characters is one word, though Unicode allows a break after a
/// hyphen, a soft hyphen, a slash, an emoji or a Korean syllable.
void keepWordsWhole(const std::string& text, PangoAttrList* attributes) {
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        if (end > start) {
            PangoAttribute* word = pango_attr_allow_breaks_new(false);
            word->start_index = static_cast<guint>(start);
            word->end_index = static_cast<guint>(end);
            pango_attr_list_insert(attributes, word);
        }
        start = end + 1;
    }
}

}  // namespace

void TextLayout::Unref::operator()(PangoLayout* layout) const {
    g_object_unref(layout);
}

TextLayout::TextLayout(const std::string& text, TextStyle style) : style_(std::move(style)), size_(style_.dimensions) {
    char* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    text_ = valid;
    g_free(valid);

    style_.fontSize = style_.fontSize > 0 ? std::min(style_.fontSize, largestFontSize) : 0;
    if (text_.empty() || style_.fontSize == 0) return;
    shown_ = withoutSoftHyphens(text_);
    shape();
    placeLines();
}

TextLayout::~TextLayout() = default;

float TextLayout::overhang(const TextStyle& style) {
    return std::max(lineHeightOf(style), style.fontSize) + effectMarginOf(style);
}

void TextLayout::shape() {
    const bool wraps = style_.overflow == TextOverflow::Wrap && style_.dimensions.width > 0;
    layOut(wraps);
    if (!wraps) return;
    fitWords();

    if (pango_layout_get_line_count(layout_.get()) > linesThatFit(style_)) return endAtWord(linesThatFit(style_));
    if (style_.balancesLines) balanceLines();
}

void TextLayout::layOut(bool wraps) {
    layout_.reset(Fonts::getInstance()->newLayout(style_));
    pango_layout_set_text(layout_.get(), shown_.c_str(), -1);
    pango_layout_set_single_paragraph_mode(layout_.get(), style_.overflow != TextOverflow::Wrap);
    if (!wraps) return;

    pango_layout_set_width(layout_.get(), saturatingCast<int>(std::ceil(style_.dimensions.width * PANGO_SCALE)));
    // A word that does not fit then runs past the box, on a line of its own, where `fitWords` finds it.
    pango_layout_set_wrap(layout_.get(), PANGO_WRAP_WORD);
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(false));
    keepWordsWhole(shown_, attributes);
    pango_layout_set_attributes(layout_.get(), attributes);
    pango_attr_list_unref(attributes);
}

void TextLayout::fitWords() {
    const float room = style_.dimensions.width + widthTolerance;
    const float smallest = style_.smallestFontSize > 0 ? std::min(style_.smallestFontSize, style_.fontSize)
                                                       : style_.fontSize * smallestShareOfFontSize;
    for (int step = 0; step < mostShrinks; ++step) {
        const float widest = widestLineOf(layout_.get(), shown_);
        if (widest <= room) return;
        if (style_.fontSize <= smallest) break;
        style_.fontSize = std::max(smallest, style_.fontSize * shrinkSlack * room / widest);
        layOut(true);
    }
    if (widestLineOf(layout_.get(), shown_) <= room) return;
    cutWordsWiderThan(room);
    layOut(true);
}

void TextLayout::cutWordsWiderThan(float room) {
    const auto fitsWithEllipsis = [&](int start, int cut) {
        const std::unique_ptr<PangoLayout, Unref> cutWord(Fonts::getInstance()->newLayout(style_));
        const std::string shown = shown_.substr(start, cut - start) + ellipsis;
        pango_layout_set_text(cutWord.get(), shown.c_str(), static_cast<int>(shown.size()));
        PangoRectangle extent;
        pango_layout_get_extents(cutWord.get(), nullptr, &extent);
        return toPoints(extent.width) <= room;
    };

    int count = 0;
    const PangoLogAttr* breaks = pango_layout_get_log_attrs_readonly(layout_.get(), &count);
    // From the last line up, so that a cut leaves the indices of the lines above as they are.
    std::vector<PangoLayoutLine*> lines;
    for (GSList* link = pango_layout_get_lines_readonly(layout_.get()); link; link = link->next) {
        lines.push_back(static_cast<PangoLayoutLine*>(link->data));
    }
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const int start = (*line)->start_index;
        const int end = endOfWords(*line, shown_);
        if (widthOf(*line, start, end) <= room) continue;

        // Where a cut may fall: between the characters that a reader sees, the start of the line included.
        std::vector<int> cuts;
        glong offset = g_utf8_pointer_to_offset(shown_.data(), shown_.data() + start);
        for (const char* next = shown_.data() + start; next < shown_.data() + end; next = g_utf8_next_char(next)) {
            if (offset < count && breaks[offset].is_cursor_position)
                cuts.push_back(static_cast<int>(next - shown_.data()));
            ++offset;
        }
        // What is left of the word only gets wider as the cut moves on.
        const auto fits = std::ranges::partition_point(cuts, [&](int cut) { return fitsWithEllipsis(start, cut); });
        const int cut = fits == cuts.begin() ? start : *std::prev(fits);
        shown_.replace(cut, end - cut, ellipsis);
    }
}

void TextLayout::endAtWord(int lineCount) {
    PangoLayoutLine* last = pango_layout_get_line_readonly(layout_.get(), lineCount - 1);
    const int start = last->start_index;
    const int end = endOfWords(last, shown_);
    // The ends of the last line's words, the last first.
    std::vector<int> wordEnds;
    for (int index = end; index > start; --index) {
        if (index == end || (isSpace(shown_[index]) && !isSpace(shown_[index - 1]))) wordEnds.push_back(index);
    }

    const std::string whole = shown_;
    const float room = style_.dimensions.width + widthTolerance;
    for (const int wordEnd : wordEnds) {
        shown_ = whole.substr(0, wordEnd) + ellipsis;
        layOut(true);
        const bool fits = pango_layout_get_line_count(layout_.get()) <= lineCount;
        if (fits && widestLineOf(layout_.get(), shown_) <= room) return;
    }
    // Not even the line's first word leaves room: it is cut where the ellipsis fits.
    shown_ = whole;
    layOut(true);
    pango_layout_set_height(layout_.get(), -lineCount);  // a negative height counts lines
    pango_layout_set_ellipsize(layout_.get(), PANGO_ELLIPSIZE_END);
}

void TextLayout::balanceLines() {
    PangoLayout* layout = layout_.get();
    const int lineCount = pango_layout_get_line_count(layout);
    if (lineCount < 2) return;
    // Between a width that keeps the count of lines and one that does not, to a point.
    int keeps = pango_layout_get_width(layout);
    int loses = 0;
    while (keeps - loses > PANGO_SCALE) {
        const int middle = loses + (keeps - loses) / 2;
        pango_layout_set_width(layout, middle);
        const bool kept = pango_layout_get_line_count(layout) == lineCount &&
                          widestLineOf(layout, shown_) <= toPoints(middle) + widthTolerance;
        (kept ? keeps : loses) = middle;
    }
    pango_layout_set_width(layout, keeps);
}

std::vector<std::string> TextLayout::lines() const {
    std::vector<std::string> shown;
    if (!layout_) return shown;
    for (size_t index = 0; index < lines_.size(); ++index) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout_.get(), static_cast<int>(index));
        std::string& text = shown.emplace_back();
        // The runs come in the order they are drawn, which in right-to-left text is not the order they are read.
        std::vector<const PangoItem*> items;
        for (GSList* link = line->runs; link; link = link->next) {
            items.push_back(static_cast<PangoGlyphItem*>(link->data)->item);
        }
        std::ranges::sort(items, {}, [](const PangoItem* item) { return item->offset; });
        for (const PangoItem* item : items) {
            // The run of an ellipsis stands for the text that it hides.
            const bool isEllipsis = (item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) != 0;
            text += isEllipsis ? std::string(ellipsis) : shown_.substr(item->offset, item->length);
        }
        while (!text.empty() && isSpace(text.back())) text.pop_back();
    }
    return shown;
}

void TextLayout::placeLines() {
    const float lineHeight = lineHeightOf(style_);
    const float margin = effectMarginOf(style_);
    float widest = 0;
    for (GSList* link = pango_layout_get_lines_readonly(layout_.get()); link; link = link->next) {
        if (std::ssize(lines_) == linesThatFit(style_)) break;

        PangoRectangle ink;
        PangoRectangle logical;
        pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(link->data), &ink, &logical);
        Line& line = lines_.emplace_back();
        line.width = toPoints(logical.width);
        if (ink.width > 0) {
            line.ink = {toPoints(ink.x) - margin, -toPoints(ink.y) - toPoints(ink.height) - margin,
                        toPoints(ink.width) + 2 * margin, toPoints(ink.height) + 2 * margin};
        }
        widest = std::max(widest, line.width);
    }

    const float height = lines_.size() * lineHeight;
    if (!(size_.width > 0)) size_.width = std::ceil(widest);
    if (!(size_.height > 0)) size_.height = std::ceil(height);

    float middle = topOfText(height) - lineHeight / 2;
    for (Line& line : lines_) {
        line.baselineStart = {leftOfLine(line.width), middle - style_.fontSize * baselineBelowMiddle};
        if (style_.overflow != TextOverflow::Wrap && line.width > size_.width) {
            line.ink =
                line.ink.intersection({-line.baselineStart.x, line.ink.minY(), size_.width, line.ink.size.height});
        }
        middle -= lineHeight;
    }
}

float TextLayout::leftOfLine(float width) const {
    const float spare = size_.width - width;
    if (spare < 0 && style_.overflow != TextOverflow::Wrap) return style_.overflow == TextOverflow::ShowEnd ? spare : 0;
    switch (style_.horizontalAlignment) {
    case HorizontalAlignment::Left: return 0;
    case HorizontalAlignment::Center: return spare / 2;
    case HorizontalAlignment::Right: return spare;
    }
    return 0;
}

float TextLayout::topOfText(float height) const {
    switch (style_.verticalAlignment) {
    case VerticalAlignment::Top: return size_.height;
    case VerticalAlignment::Center: return (size_.height + height) / 2;
    case VerticalAlignment::Bottom: return height;
    }
    return size_.height;
}

Rect TextLayout::boxOf(const Line& line) const {
    const float height = lineHeightOf(style_);
    return {line.baselineStart.x, line.baselineStart.y + style_.fontSize * baselineBelowMiddle - height / 2, line.width,
            height};
}

Rect TextLayout::startOfEmptyText() const {
    const float height = lineHeightOf(style_);
    return {leftOfLine(0), topOfText(height) - height, 0, height};
}

Rect TextLayout::endOfText() const {
    if (lines_.empty()) return startOfEmptyText();
    const Rect last = boxOf(lines_.back());
    return {last.maxX(), last.minY(), 0, last.size.height};
}

Rect TextLayout::boxOfText() const {
    const auto widest = std::ranges::max_element(lines_, {}, &Line::width);
    const float left = std::max(0.0f, widest->baselineStart.x);
    const float bottom = boxOf(lines_.back()).minY();
    return {left, bottom, std::min(widest->width, size_.width), boxOf(lines_.front()).maxY() - bottom};
}

void TextLayout::draw(Renderer& renderer, const Transform& transform, Color tint) {
    if (lines_.empty() || tint.a == 0) return;

    // Whole steps of zoom keep a label that is being scaled from being rasterised in every frame.
    const float zoom = std::max(std::hypot(transform.a, transform.b), std::hypot(transform.c, transform.d));
    const float scale = renderer.pixelsPerPoint() * (zoom > 1.01f ? std::min(std::ceil(zoom), largestZoom) : 1);
    const Color color = mixed(style_.color, tint);
    if (scale != pictureScale_ || color != pictureColor_) {
        for (Line& line : lines_) line.picture.reset();
        pictureScale_ = scale;
        pictureColor_ = color;
    }

    for (size_t i = 0; i < lines_.size(); ++i) drawLine(renderer, transform, i, tint.a);
    renderer.noteText(transform, boxOfText(), text_);
}

void TextLayout::drawLine(Renderer& renderer, const Transform& transform, size_t index, uint8_t opacity) {
    Line& line = lines_[index];
    Transform lineToScreen = transform * Transform::translation(line.baselineStart);
    if (!renderer.isVisible(lineToScreen, line.ink)) return;

    // Text is sharp only when its pixels fall on the screen's.
    const Vec2 origin = renderer.snapToPixel({lineToScreen.tx, lineToScreen.ty});
    lineToScreen.tx = origin.x;
    lineToScreen.ty = origin.y;
    const Rect ink = line.ink * pictureScale_;
    const Vec2 corner(std::floor(ink.minX()), std::floor(ink.minY()));
    const Rect area(corner, {std::ceil(ink.maxX()) - corner.x, std::ceil(ink.maxY()) - corner.y});

    if (!line.picture) {
        PangoLayoutLine* shaped = pango_layout_get_line_readonly(layout_.get(), static_cast<int>(index));
        if (!shaped) return;
        line.picture = makeRef<Texture>(TextPainter(shaped, style_, area, pictureScale_).paint(pictureColor_));
    }
    renderer.drawTexture(lineToScreen, area * (1 / pictureScale_), *line.picture, {Vec2::ZERO, area.size},
                         Color::WHITE.withAlpha(opacity));
}

}  // namespace engine
