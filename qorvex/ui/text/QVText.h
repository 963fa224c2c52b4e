#pragma once

#include <string>

#include "qorvex/ui/QVEdgeInsets.h"
#include "qorvex/ui/QVLayer.h"
#include "qorvex/ui/QXAlign.h"

namespace qorvex {

class QXColor;
class QXFont;

/// Whether a label's font is found by its name or read from its file.
enum class QVTextType { SystemFont = 0, TrueType = 1 };

/// A text that wraps and aligns inside the frame, less the insets. It starts black, left-aligned and vertically
/// centred, in the system font. Font sizes are design sizes; the label scales them.
class QVText : public QVLayer {
    QX_CLASS(QVText, QVLayer)

public:
    QVText();

    using Super::init;
    QVText* init(const Rect& frame) override;
    virtual QVText* init(const Rect& frame, QVTextType type);

    std::string getDescription() const override;

    virtual std::string getText() const;
    virtual void setText(const std::string& text);
    /// In characters.
    int length() const;

    /// Null until one is set. Setting null leaves the look as it is, and so it is with the colour.
    virtual QXFont* getFont() const { return font_; }
    virtual void setFont(QXFont* font);

    /// Its alpha is not used.
    virtual QXColor* getTextColor() const { return textColor_; }
    virtual void setTextColor(QXColor* color);

    virtual QXAlign getTextAlign() const { return textAlign_; }
    virtual void setTextAlign(QXAlign align);

    /// Set them before the layer enters the scene: a label that already fills the frame waits for a change of size.
    virtual QVEdgeInsets getTextEdgeInsets() const { return textEdgeInsets_; }
    virtual void setTextEdgeInsets(QVEdgeInsets insets) { textEdgeInsets_ = insets; }

    /// Only stored.
    virtual bool getAdjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    virtual void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSizeToFitWidth_ = adjusts; }

    /// The engine's label inside, which is what fades.
    virtual Label* getLabel() const { return label_; }

    virtual void enableShadow(QXColor* color, const Size& offset, int blurRadius);
    virtual void enableOutline(QXColor* color, int size);
    /// Does nothing for a TrueType label.
    virtual void enableGlow(QXColor* color);
    virtual void disableEffect();

    /// Does nothing.
    void copySpecialProperties(QVText* /*other*/) {}

    void layoutSublayers() override;

private:
    void installLabel(Label* label);

    QVTextType textType_ = QVTextType::SystemFont;
    RefPtr<QXFont> font_;
    RefPtr<QXColor> textColor_;
    QVEdgeInsets textEdgeInsets_;
    bool adjustsFontSizeToFitWidth_ = false;
    RefPtr<Label> label_;
    QXAlign textAlign_ = QXAlign::Left;
};

}  // namespace qorvex
