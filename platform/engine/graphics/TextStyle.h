#pragma once

#include <optional>
#include <string>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Geometry.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

/// A word wider than its box sets the whole text smaller, by default to no less than this share of its size, below
/// which it would be hard to read; a word still too wide is cut short with an ellipsis.
inline constexpr float smallestShareOfFontSize = 0.7f;

/// What becomes of a text that is wider than its box: it goes on in further lines, or one of its ends is cut off.
enum class TextOverflow { Wrap, ShowStart, ShowEnd };

struct TextShadow {
    Color color;
    Size offset;
    int blurRadius = 0;

    bool operator==(const TextShadow&) const = default;
};

struct TextOutline {
    Color color;
    int size = 0;

    bool operator==(const TextOutline&) const = default;
};

/// Everything but the words that decides how a text looks. Lengths are in points.
struct TextStyle {
    std::string fontName;
    /// A TrueType file, which wins over the name when it can be read.
    std::string fontFile;
    float fontSize = 12;
    /// How small a word that is wider than the box may set the text; 0 for the default share of the font size. For
    /// a text that was already set smaller, so that it does not shrink twice.
    float smallestFontSize = 0;
    /// 0 for the font's own.
    float lineHeight = 0;
    /// A width of 0 does not wrap, and a height of 0 is as high as the text.
    Size dimensions;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    TextOverflow overflow = TextOverflow::Wrap;
    /// The most lines that a text that wraps shows, 0 for as many as the height holds. Whichever limit is lower, a text
    /// with more lines ends its last line shown with an ellipsis after a whole word.
    int lineLimit = 0;
    /// Whether a text that wraps narrows its lines as far as it can without taking another, so that they come out even
    /// and the last holds more than a short word alone, as a dialog's message should.
    bool balancesLines = false;
    Color color = Color::WHITE;
    std::optional<TextShadow> shadow;
    std::optional<TextOutline> outline;
    std::optional<Color> glow;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
