#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/graphics/TextStyle.h"
#include "platform/engine/scene/Node.h"

namespace engine {

class TextLayout;

/// Plain text, wrapped and aligned in a box. It is white until it gets a text colour or the node's colour tints it;
/// emoji keep their own colours. Its anchor starts in the middle.
///
/// The content size is the dimensions where they are set and the text's extent where not, and is current when read.
/// Lines that do not fit the height are left out, but never the first.
class Label : public Node {
public:
    /// An empty or unknown name gives the default face, in bold when the name says "Bold".
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize);
    /// A file that cannot be read gives the default face.
    static Label* createWithFontFile(const std::string& text, const std::string& fontFile, float fontSize);

    Label();
    ~Label() override;

    const std::string& getString() const { return text_; }
    virtual void setString(const std::string& text);
    /// In characters.
    int getStringLength() const;

    const TextStyle& getStyle() const { return style_; }
    /// What each line shows once the text is wrapped, and set smaller or cut where a word is wider than the box.
    std::vector<std::string> getShownLines() const;
    float getShownFontSize() const;

    const std::string& getFontName() const { return style_.fontName; }
    void setFontName(const std::string& name);
    void setFontFile(const std::string& path);
    float getFontSize() const { return style_.fontSize; }
    void setFontSize(float size);
    void setSmallestFontSize(float size);
    void setLineHeight(float height);
    /// The most lines shown, 0 for as many as the height holds.
    void setLineLimit(int lines);
    void setBalancesLines(bool balances);

    Size getDimensions() const { return style_.dimensions; }
    void setDimensions(Size dimensions);

    void setAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);

    Color getTextColor() const { return style_.color; }
    /// Unlike the node's colour, its alpha counts.
    void setTextColor(Color color);

    /// The offset is y-up.
    void enableShadow(Color color, Size offset, int blurRadius);
    void enableOutline(Color color, int size);
    void enableGlow(Color color);
    void disableEffect();

    /// Has no effect: the size follows from the dimensions and the text.
    void setContentSize(Size) override {}
    void draw(Renderer& renderer, const Transform& transform) override;

protected:
    Size measureContentSize() const override;
    Rect getDrawnArea() const override;

    /// What a subclass shows in place of the string, in the style that it may alter.
    virtual std::string shownText(TextStyle& style) const;
    /// To be called when `shownText` would answer differently.
    void invalidateLayout();
    TextLayout& layout() const;

private:
    template <class T>
    void restyle(T& field, const T& value);

    std::string text_;
    TextStyle style_;
    mutable std::unique_ptr<TextLayout> layout_;
};

}  // namespace engine
