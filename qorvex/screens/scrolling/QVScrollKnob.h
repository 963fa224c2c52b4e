#pragma once

#include "qorvex/ui/QVLayer.h"

namespace qorvex {

class QVImageLayer;
class QVScrollLayer;
class QXEvent;

/// A scroll view's indicator. The layer is the whole track, and a bar inside it shows what part of the content is in
/// view. The scroll view places it, and shows and hides it.
class QVScrollKnob : public QVLayer {
    QX_CLASS(QVScrollKnob, QVLayer)

public:
    QVScrollKnob();

    using Super::init;
    virtual QVScrollKnob* init(QVScrollLayer* scrollLayer);

    /// Not retained.
    virtual QVScrollLayer* getScrollLayer() const { return scrollLayer_; }
    virtual void setScrollLayer(QVScrollLayer* scrollLayer) { scrollLayer_ = scrollLayer; }

    /// Two bits that are only stored.
    virtual unsigned getScrollIndicatorStyle() const { return style_; }
    virtual void setScrollIndicatorStyle(unsigned style) { style_ = style & 3; }

    bool isVertical() const;
    QVLayer* getKnobBody() const { return knobBody_; }

    virtual void mouseEntered(QXEvent*) { pointerInside_ = true; }
    virtual void mouseExited(QXEvent*) { pointerInside_ = false; }
    virtual void mouseDown(QXEvent*) {}
    virtual void mouseUp(QXEvent*) { pressed_ = false; }
    virtual void mouseDragged(QXEvent*) {}
    void flash() {}

    void layoutSublayers() override { _updateKnob(); }
    void _updateKnob();
    void _updateKnobColor(float /*duration*/) {}

private:
    QVImageLayer* addSlice(int cell);
    void placeVerticalBar(Size track, const Rect& visible, Size content);
    void placeHorizontalBar(Size track, const Rect& visible, Size content);

    QVScrollLayer* scrollLayer_ = nullptr;
    QVLayer* knobBody_;
    QVImageLayer* topSlice_;
    QVImageLayer* middleSlice_;
    QVImageLayer* bottomSlice_;
    unsigned style_ = 0;
    bool pointerInside_ = false;
    bool pressed_ = false;
};

/// For a quotient of sizes, any of which may be zero.
float finiteOrZero(float number);

}  // namespace qorvex
