#pragma once

#include "qorvex/ui/controls/QVControl.h"

namespace qorvex {

class QVImageLayer;
class QVImageStretchable;

/// A track with one handle, or with two that choose a range. Only dragging a handle changes a value, and every step of
/// a drag sends value changed. It takes touches even while it is disabled.
///
/// The setters send nothing, and the handles follow them at the next layout.
class QVSlider : public QVControl {
    QX_CLASS(QVSlider, QVControl)

public:
    using Super::init;
    /// Builds the track and the handles, which keep the size that this frame gives them.
    QVSlider* init(const Rect& frame) override;

    virtual float getMinValue() const { return minValue_; }
    virtual void setMinValue(float value) { minValue_ = value; }
    virtual float getMaxValue() const { return maxValue_; }
    virtual void setMaxValue(float value) { maxValue_ = value; }

    /// The right handle's value. A single slider stores its distance from the minimum, so set the minimum first.
    virtual float getValue() const { return getSelectedMaxValue(); }
    virtual void setValue(float value) { setSelectedMaxValue(value); }

    /// Set it before any value, and before the slider first enters the scene.
    virtual bool isRangeSlider() const { return rangeSlider_; }
    virtual void setRangeSlider(bool isRange) { rangeSlider_ = isRange; }

    /// How close a drag may bring the two selected values.
    virtual float getMinRange() const { return minRange_; }
    virtual void setMinRange(float range) { minRange_ = range; }

    virtual float getSelectedMinValue() const { return selectedMinValue_; }
    virtual void setSelectedMinValue(float value) { selectedMinValue_ = value; }
    virtual float getSelectedMaxValue() const;
    virtual void setSelectedMaxValue(float value);

    /// Between a handle's x and a value as it is stored: for a single slider, the distance from the minimum.
    float xForValue(float value) const;
    float valueForX(float x) const;

    /// Null before `init`. A single slider shows only the right one.
    QVImageLayer* getMinHandle() const { return minHandle_; }
    QVImageLayer* getMaxHandle() const { return maxHandle_; }

    /// Fits the highlighted stretch of track between the handles.
    void updateTrackHighlight();

    void setAnchorPoint(Vec2 anchor) override;
    void layerDidAdd() override;
    void layoutSublayers() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    enum class Handle { None, Min, Max };

    QVImageStretchable* addTrack(const char* fileName, float x, float width);
    QVImageLayer* addHandle();
    float trackLength() const;

    float minValue_ = 0;
    float maxValue_ = 0;
    float minRange_ = 0;
    bool rangeSlider_ = false;
    float selectedMinValue_ = 0;
    float selectedMaxValue_ = 0;
    float touchOffset_ = 0;
    float handleInset_ = 0;
    Handle touchedHandle_ = Handle::None;
    RefPtr<QVLayer> containerLayer_;
    RefPtr<QVImageLayer> minHandle_;
    RefPtr<QVImageLayer> maxHandle_;
    RefPtr<QVImageStretchable> highlightTrack_;
};

}  // namespace qorvex
