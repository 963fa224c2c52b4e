#pragma once

#include "qorvex/ui/controls/QVControl.h"

namespace qorvex {

class QVImageLayer;

/// A track that fills from the left as a value goes from a minimum to a maximum. It takes no touches, and the track
/// keeps the size it had at the first entry into the scene.
class QVProgressBar : public QVControl {
    QX_CLASS(QVProgressBar, QVControl)

public:
    using Super::init;
    QVProgressBar* init(const Rect& frame) override;

    /// A new limit neither redraws nor moves the value.
    virtual float getMinValue() const { return minValue_; }
    virtual void setMinValue(float value) { minValue_ = value; }
    virtual float getMaxValue() const { return maxValue_; }
    virtual void setMaxValue(float value) { maxValue_ = value; }

    /// A value beyond the limits is ignored.
    virtual float getValue() const { return value_; }
    virtual void setValue(float value);

    void layerDidAdd() override;
    void setNeedsDisplay(bool flag) override;

private:
    float minValue_ = 0;
    float maxValue_ = 100;
    float value_ = 0;
    RefPtr<QVLayer> countLayer_;
    RefPtr<QVImageLayer> trackLayer_;
    RefPtr<QVImageLayer> fillLayer_;
};

}  // namespace qorvex
