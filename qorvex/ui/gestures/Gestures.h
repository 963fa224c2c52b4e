#pragma once

#include <vector>

#include "qorvex/foundation/QXObject.h"
#include "qorvex/ui/gestures/CircleGesture.h"
#include "qorvex/ui/gestures/SquareGesture.h"
#include "qorvex/ui/gestures/XGesture.h"

namespace engine {
class Touch;
}

namespace qorvex {

enum class SwipeDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

class GestureComplete {
public:
    virtual ~GestureComplete() = default;

    virtual void gestureCompleteCircle(CircleGesture::Circle) {}
    virtual void gestureCompleteX(XGesture::X) {}
    virtual void gestureCompleteSquare(SquareGesture::Square) {}
    virtual void gestureCompleteSwipe(SwipeDirection) {}
};

/// Collects the path of one touch, which a layer feeds it, and at its end reports the first that fits of an X, a
/// square, a circle and a swipe. Lengths are in points, whatever the scale, and times in whole seconds.
class Gestures : public QXObject {
public:
    /// Made by the first call, and never destroyed.
    static Gestures* sharedGestures();

    Gestures();

    // The shape tests, which hold their own tolerances.
    virtual CircleGesture* getCircle() const { return circle_; }
    virtual XGesture* getX() const { return x_; }
    virtual SquareGesture* getSquare() const { return square_; }
    /// Always null.
    virtual Ref* getPoints() const { return nullptr; }

    /// Not retained; the owner clears it before it goes away.
    virtual GestureComplete* getDelegate() const { return delegate_; }
    virtual void setDelegate(GestureComplete* delegate) { delegate_ = delegate; }

    /// The points of a touch beyond this many are dropped.
    virtual int getPointMaxLimit() const { return pointMaxLimit_; }
    virtual void setPointMaxLimit(int limit) { pointMaxLimit_ = limit; }

    virtual bool getUseSwipes() const { return useSwipes_; }
    virtual void setUseSwipes(bool uses) { useSwipes_ = uses; }
    virtual bool getUseSquare() const { return useSquare_; }
    virtual void setUseSquare(bool uses) { useSquare_ = uses; }
    virtual bool getUseCircle() const { return useCircle_; }
    virtual void setUseCircle(bool uses) { useCircle_ = uses; }
    virtual bool getUseX() const { return useX_; }
    virtual void setUseX(bool uses) { useX_ = uses; }
    void configure_CheckSquare_CheckX_CheckSwipes_ResetLimit(bool circle, bool square, bool x, bool swipes, int limit);

    /// A swipe strays sideways by less than this.
    virtual int getSwipeTolerance() const { return swipeTolerance_; }
    virtual void setSwipeTolerance(int points) { swipeTolerance_ = points; }
    /// A swipe is at least this long.
    virtual int getSwipeLengthTolerance() const { return swipeLengthTolerance_; }
    virtual void setSwipeLengthTolerance(int points) { swipeLengthTolerance_ = points; }
    /// A path that takes longer starts over.
    virtual double getSwipeTimeOutTolerance() const { return swipeTimeOutTolerance_; }
    virtual void setSwipeTimeOutTolerance(double seconds) { swipeTimeOutTolerance_ = seconds; }

    // Feeding

    void touchBegan() { reset(); }
    void touchMoved(Touch* touch) { addConvertTouch(touch); }
    void touchEnded() { decodeGesture(); }

    void addConvertTouch(Touch* touch);
    void addPoint(Vec2 point);
    /// Forgets the path afterwards, unless swipes are off and no shape fitted.
    void decodeGesture();
    void reset();

    // The path so far

    virtual Vec2 getFirstTouch() const { return firstTouch_; }
    virtual Vec2 getLastTouch() const { return lastTouch_; }
    /// In seconds since the reference date.
    virtual long getFirstTouchTime() const { return firstTouchTime_; }
    virtual long getLastTouchTime() const { return lastTouchTime_; }

    /// These four outlast a reset, until the next point.
    virtual Vec2 getLeftMostPoint() const { return leftMostPoint_; }
    virtual Vec2 getRightMostPoint() const { return rightMostPoint_; }
    virtual Vec2 getTopMostPoint() const { return topMostPoint_; }
    virtual Vec2 getBottomMostPoint() const { return bottomMostPoint_; }

    /// The kept point that lies furthest that way; of equals, the earliest.
    Vec2 getLeft() const { return furthest(SwipeDirection::Left); }
    Vec2 getRight() const { return furthest(SwipeDirection::Right); }
    Vec2 getUp() const { return furthest(SwipeDirection::Up); }
    Vec2 getDown() const { return furthest(SwipeDirection::Down); }

    /// These neither tell the delegate nor forget the path.
    bool isSwipeLeft() const { return isSwipe(SwipeDirection::Left); }
    bool isSwipeRight() const { return isSwipe(SwipeDirection::Right); }
    bool isSwipeUp() const { return isSwipe(SwipeDirection::Up); }
    bool isSwipeDown() const { return isSwipe(SwipeDirection::Down); }

    /// The way from `from` to `to` over the square of the duration, which is 0.1 s unless it is positive.
    Vec2 calculateVelocity_Point2_Duration(Vec2 from, Vec2 to, float seconds) const;
    /// The same for the path.
    Vec2 accelerationSpeed() const;

private:
    Vec2 furthest(SwipeDirection direction) const;
    bool isSwipe(SwipeDirection direction) const;
    bool reportShape();
    void reportSwipe();

    RefPtr<CircleGesture> circle_ = makeRef<CircleGesture>();
    RefPtr<XGesture> x_ = makeRef<XGesture>();
    RefPtr<SquareGesture> square_ = makeRef<SquareGesture>();
    GestureComplete* delegate_ = nullptr;
    int pointMaxLimit_ = 60;
    bool useSwipes_ = true;
    bool useSquare_ = true;
    bool useCircle_ = true;
    bool useX_ = true;
    int swipeTolerance_ = 40;
    int swipeLengthTolerance_ = 20;
    double swipeTimeOutTolerance_ = 1;
    Vec2 firstTouch_;
    Vec2 lastTouch_;
    Vec2 leftMostPoint_;
    Vec2 rightMostPoint_;
    Vec2 topMostPoint_;
    Vec2 bottomMostPoint_;
    long firstTouchTime_ = 0;
    long lastTouchTime_ = 0;
    std::vector<Vec2> points_;
};

}  // namespace qorvex
