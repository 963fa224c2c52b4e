#pragma once

#include <map>
#include <string>
#include <string_view>

#include "qorvex/ui/QVEdgeInsets.h"
#include "qorvex/ui/controls/QVControl.h"

namespace qorvex {

class QVImageLayer;
class QVImageStretchable;
class QVText;
class QXColor;
class QXFont;
class QXImage;

/// A push button: a nine-slice background, an image that fills it and a centred title, each chosen by the state and
/// falling back to the normal state's. Where there is nothing to fall back to, what was shown last stays.
class QVButton : public QVControl {
    QX_CLASS(QVButton, QVControl)

public:
    QVButton();

    using Super::init;
    QVButton* init(const Rect& frame) override;
    /// Neither of these two gives the button a size.
    virtual QVButton* init(std::string_view title);
    virtual QVButton* init(QXImage* image);

    // An empty title or a null pointer removes the state's own entry.

    void setText(const std::string& title, QVControlState state = QVControlStateNormal);
    void setTextColor(QXColor* color, QVControlState state = QVControlStateNormal);
    void setImage(QXImage* image, QVControlState state = QVControlStateNormal);
    void setBackgroundImage(QXImage* image, QVControlState state = QVControlStateNormal);

    std::string textForState(QVControlState state) const;
    QXColor* textColorForState(QVControlState state) const;
    QXImage* imageForState(QVControlState state) const;
    QXImage* backgroundImageForState(QVControlState state) const;

    virtual std::string getCurrentText() const { return textForState(getState()); }
    virtual QXColor* getCurrentTextColor() const { return textColorForState(getState()); }

    void setFont(QXFont* font);

    /// Both tint the image, and nothing else.
    void setImageColor(QXColor* color);
    void setColor(Color color) override;
    /// Fades the title, and nothing else.
    void setOpacity(uint8_t opacity) override;

    /// Shifts the title, from the next redraw on.
    virtual QVEdgeInsets getTextEdgeInsets() const { return textEdgeInsets_; }
    virtual void setTextEdgeInsets(QVEdgeInsets insets) { textEdgeInsets_ = insets; }

    /// When off, the background has its preferred size, or the title's, in place of the button's.
    virtual void setAdjustBackgroundImage(bool adjusts);

    QVImageLayer* getImageLayer() const { return imageLayer_; }

    // The setters make the button drive another layer. They neither add it nor remove the old one.

    virtual QVText* getTextLayer() const { return textLayer_; }
    virtual void setTextLayer(QVText* layer);
    virtual QVImageStretchable* getBackgroundLayer() const { return backgroundLayer_; }
    virtual void setBackgroundLayer(QVImageStretchable* layer);

    /// A touch that travels more than this share of the button's width or height is no tap.
    virtual float getTouchUpInsideScale() const { return touchUpInsideScale_; }
    virtual void setTouchUpInsideScale(float scale) { touchUpInsideScale_ = scale; }
    /// Nor is one that travels more than this many points.
    virtual float getTouchUpInsideLock() const { return touchUpInsideLock_; }
    virtual void setTouchUpInsideLock(float distance) { touchUpInsideLock_ = distance; }

    /// A disabled button refuses touches, and looks the same.
    void setEnabled(bool enabled) override;
    /// The selected state lasts through touches.
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    void setAnchorPoint(Vec2 anchor) override;
    void setContentSize(Size size) override;
    void layerDidAdd() override;
    void setNeedsDisplay(bool flag) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    void redrawIfCurrent(QVControlState state);
    void displayBackground();
    void setPressed(bool pressed);
    bool isTap(const Touch* touch) const;

    QVEdgeInsets textEdgeInsets_;
    bool adjustBackgroundImage_ = true;
    RefPtr<QVText> textLayer_;
    RefPtr<QVImageLayer> imageLayer_;
    RefPtr<QVImageStretchable> backgroundLayer_;
    float touchUpInsideScale_ = 1;
    float touchUpInsideLock_;
    Vec2 touchStartLocation_;
    bool tracking_ = false;
    std::map<QVControlState, std::string> titles_;
    std::map<QVControlState, RefPtr<QXColor>> textColors_;
    std::map<QVControlState, RefPtr<QXImage>> images_;
    std::map<QVControlState, RefPtr<QXImage>> backgroundImages_;
};

}  // namespace qorvex
