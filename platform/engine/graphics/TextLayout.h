#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/RefPtr.h"
#include "platform/engine/graphics/TextStyle.h"

struct _PangoLayout;  // NOLINT(bugprone-reserved-identifier): Pango's own name

namespace engine {

class Renderer;
class Texture;
struct Transform;

/// A text shaped into lines. All lines have the same height, whatever fonts their characters fall back to. Each one is
/// rasterised when it is about to be seen, at the size that it has on the screen.
class TextLayout {
public:
    TextLayout(const std::string& text, TextStyle style);
    ~TextLayout();

    /// How far beyond its box a text of this style may paint.
    static float overhang(const TextStyle& style);

    /// The dimensions where they are set, and else the text's extent.
    Size size() const { return size_; }

    /// What each line shows, without the spaces at its end. A text that wraps breaks only at spaces; a word wider than
    /// the box sets the whole text smaller, down to a size that can still be read, and is cut with an ellipsis if it
    /// still does not fit. A text with more lines than are shown ends at a whole word and an ellipsis; only a last line
    /// whose first word leaves no room for the ellipsis is cut within that word.
    std::vector<std::string> lines() const;
    /// The font size that the text is shown at.
    float fontSize() const { return style_.fontSize; }

    /// Where the next character would go: a line's height, and no width.
    Rect endOfText() const;
    /// The same, were there no text.
    Rect startOfEmptyText() const;

    /// `tint` colours the letters but neither emoji nor effects; its alpha fades everything.
    void draw(Renderer& renderer, const Transform& transform, Color tint);

private:
    /// In y-up points of the box.
    struct Line {
        Vec2 baselineStart;
        float width = 0;
        /// What the line and its effects may paint, from the start of its baseline.
        Rect ink;
        RefPtr<Texture> picture;
    };

    struct Unref {
        void operator()(_PangoLayout* layout) const;
    };

    void shape();
    /// Shapes what is shown in the style, wrapped at the box's width where `wraps` says so.
    void layOut(bool wraps);
    /// Shrinks the text, and then cuts words, until every word fits the width.
    void fitWords();
    void cutWordsWiderThan(float room);
    /// Ends what is shown after the last whole word that leaves room for an ellipsis within so many lines.
    void endAtWord(int lineCount);
    void balanceLines();
    void placeLines();
    float leftOfLine(float width) const;
    float topOfText(float height) const;
    Rect boxOf(const Line& line) const;
    Rect boxOfText() const;
    void drawLine(Renderer& renderer, const Transform& transform, size_t index, uint8_t opacity);

    std::string text_;
    /// The text less what words are cut off.
    std::string shown_;
    TextStyle style_;
    std::unique_ptr<_PangoLayout, Unref> layout_;
    std::vector<Line> lines_;
    Size size_;
    float pictureScale_ = 0;
    Color pictureColor_;
};

}  // namespace engine
