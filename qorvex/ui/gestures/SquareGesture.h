#pragma once

#include <vector>

#include "platform/engine/base/Geometry.h"
#include "qorvex/foundation/ClassKind.h"

namespace qorvex {

/// Recognises a closed path with four corners and upright sides.
class SquareGesture : public Ref {
public:
    /// Measured along the top side and the left one.
    struct Square {
        float halfWidth = 0;
        float halfHeight = 0;
        float width = 0;
        float height = 0;
    };

    /// How far from its start the path may end.
    virtual float getSquareClosureTolerance() const { return closureTolerance_; }
    virtual void setSquareClosureTolerance(float points) { closureTolerance_ = points; }
    virtual float getTimeTolerance() const { return timeTolerance_; }
    virtual void setTimeTolerance(float seconds) { timeTolerance_ = seconds; }
    /// How far a side may lean.
    virtual float getStraightnessTolerance() const { return straightnessTolerance_; }
    virtual void setStraightnessTolerance(float points) { straightnessTolerance_ = points; }
    /// How much opposite sides may differ in length.
    virtual float getSquarenessTolerance() const { return squarenessTolerance_; }
    virtual void setSquarenessTolerance(float points) { squarenessTolerance_ = points; }
    void configure_Time_Straightness_Squareness(float closure, float time, float straightness, float squareness);

    bool isCompleteSquare_First_Last_FirstTime_LastTime(const std::vector<Vec2>& points, Vec2 first, Vec2 last,
                                                        long firstTime, long lastTime);

    /// The last one recognised.
    Square getSquare() const { return square_; }

private:
    float closureTolerance_ = 20;
    float timeTolerance_ = 20;
    float straightnessTolerance_ = 80;
    float squarenessTolerance_ = 80;
    Square square_;
};

}  // namespace qorvex
