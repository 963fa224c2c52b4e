#pragma once

#include <vector>

#include "platform/engine/base/Geometry.h"
#include "qorvex/foundation/ClassKind.h"

namespace qorvex {

/// Recognises a path that goes once round a centre at a steady distance.
class CircleGesture : public Ref {
public:
    struct Circle {
        Vec2 center;
        float radius = 0;
    };

    /// How far from its start the path may end.
    virtual float getCircleClosureDistanceVariance() const { return closureVariance_; }
    virtual void setCircleClosureDistanceVariance(float points) { closureVariance_ = points; }
    virtual float getMaximumCircleTime() const { return maximumTime_; }
    virtual void setMaximumCircleTime(float seconds) { maximumTime_ = seconds; }
    /// How far a point may lie off the ring, in hundredths of the radius.
    virtual float getRadiusVariancePercent() const { return radiusVariancePercent_; }
    virtual void setRadiusVariancePercent(float percent) { radiusVariancePercent_ = percent; }
    /// How many of the path's last points may run on past its start.
    virtual float getOverlapTolerance() const { return overlapTolerance_; }
    virtual void setOverlapTolerance(float count) { overlapTolerance_ = count; }
    void configure_Time_RadiusVariance_Overlap(float closure, float time, float radiusVariance, float overlap);

    /// The time limit runs from `firstTime` until now.
    bool isCompleteCircle_First_Last_FirstTime_LastTime(const std::vector<Vec2>& points, Vec2 first, Vec2 last,
                                                        long firstTime, long lastTime);
    /// The circle about the middle of the latest path's bounding box, through its first point.
    Circle createCircle() const;

    /// The last one recognised.
    Circle getCircle() const { return circle_; }

private:
    bool staysOnRing(const Circle& circle) const;
    bool sweepsOnce(Vec2 center) const;

    float closureVariance_ = 80;
    float maximumTime_ = 20;
    float radiusVariancePercent_ = 45;
    float overlapTolerance_ = 30;
    std::vector<Vec2> points_;
    Vec2 firstPoint_;
    Circle circle_;
};

}  // namespace qorvex
