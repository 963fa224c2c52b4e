#pragma once

#include "platform/engine/base/Geometry.h"
#include "qorvex/foundation/ClassKind.h"

namespace qorvex {

/// Recognises an X over two touches: first the falling diagonal, then the rising one, each drawn either way.
class XGesture : public Ref {
public:
    struct X {
        /// The first stroke is kept backwards: its start is where the finger lifted.
        Vec2 firstStart;
        Vec2 firstEnd;
        Vec2 secondStart;
        Vec2 secondEnd;
        Vec2 center;
    };

    /// How far the strokes' middles, and their half-lengths, may differ.
    virtual float getCenterTolerance() const { return centerTolerance_; }
    virtual void setCenterTolerance(float points) { centerTolerance_ = points; }
    /// The longest wait between the two strokes.
    virtual float getTimeTolerance() const { return timeTolerance_; }
    virtual void setTimeTolerance(float seconds) { timeTolerance_ = seconds; }
    void configure_Time(float center, float time);

    /// Takes one stroke; true when it completes an X.
    bool isX_Last(Vec2 first, Vec2 last);
    /// Files the latest stroke as the first or the second line, or starts over.
    void createLine();

    /// The last one recognised.
    X getX() const { return x_; }

private:
    enum class Stage { AwaitingFirst = 1, AwaitingSecond = 2, Complete = 3 };

    struct Stroke {
        Vec2 start;
        Vec2 end;
        long time = 0;

        Vec2 middle() const { return (start + end) / 2; }
        float halfLength() const { return start.distanceTo(end) / 2; }
    };

    float centerTolerance_ = 8;
    float timeTolerance_ = 10;
    Stage stage_ = Stage::AwaitingFirst;
    Vec2 firstPoint_;
    Vec2 lastPoint_;
    Stroke firstStroke_;
    Stroke secondStroke_;
    X x_;
};

}  // namespace qorvex
