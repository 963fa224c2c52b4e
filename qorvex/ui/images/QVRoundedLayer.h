#pragma once

#include <cstddef>
#include <span>

#include "qorvex/ui/QVLayer.h"

namespace engine {
class DrawNode;
}

namespace qorvex {

/// A filled and outlined rectangle with round corners. It is drawn at the first entry into the scene; later changes of
/// the size or the properties show only after `updateRound`.
class QVRoundedLayer : public QVLayer {
    QX_CLASS(QVRoundedLayer, QVLayer)

public:
    QVRoundedLayer();

    using Super::init;
    /// Without it the layer draws nothing.
    QVRoundedLayer* init(const Rect& frame) override;

    virtual float getRadius() const { return radius_; }
    virtual void setRadius(float radius) { radius_ = radius; }
    virtual Color getBorderColor() const { return borderColor_; }
    virtual void setBorderColor(Color color) { borderColor_ = color; }
    virtual Color getFillColor() const { return fillColor_; }
    virtual void setFillColor(Color color) { fillColor_ = color; }
    virtual float getBorderWidth() const { return borderWidth_; }
    virtual void setBorderWidth(float width) { borderWidth_ = width; }

    /// How many points make up one corner.
    virtual size_t getCornerSegments() const { return cornerSegments_; }
    virtual void setCornerSegments(size_t segments) { cornerSegments_ = segments; }

    /// What holds the shape, and so what fades. Null before `init`.
    DrawNode* getNode() const { return drawNode_; }

    void updateRound();

    void layerDidAdd() override;

private:
    float radius_;
    Color borderColor_{0, 0, 255};
    Color fillColor_ = Color::CLEAR;
    float borderWidth_ = 3;
    size_t cornerSegments_;
    RefPtr<DrawNode> drawNode_;
};

/// Writes `segments` points of the curve into `points` from `startIndex` on. The destination itself is not among them.
void appendCubicBezier(size_t startIndex, std::span<Vec2> points, Vec2 origin, Vec2 control1, Vec2 control2,
                       Vec2 destination, size_t segments);

}  // namespace qorvex
