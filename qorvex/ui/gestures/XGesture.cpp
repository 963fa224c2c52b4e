/*
 * Pairs two successive strokes into an X. Each call files its stroke through a small state
 * machine, and once a falling stroke is followed by a rising one, the pair is compared by time,
 * half-length and middle. A pair that fails these checks is dropped, since the next stroke starts
 * over.
 */
#include "qorvex/ui/gestures/XGesture.h"

#include <cmath>

#include "qorvex/foundation/values/QXDate.h"

namespace qorvex {

void XGesture::configure_Time(float center, float time) {
    centerTolerance_ = center;
    timeTolerance_ = time;
}

bool XGesture::isX_Last(Vec2 first, Vec2 last) {
    firstPoint_ = first;
    lastPoint_ = last;
    createLine();
    if (stage_ != Stage::Complete) return false;
    if (static_cast<float>(secondStroke_.time - firstStroke_.time) > timeTolerance_) return false;
    if (std::abs(firstStroke_.halfLength() - secondStroke_.halfLength()) > centerTolerance_) return false;
    const Vec2 apart = firstStroke_.middle() - secondStroke_.middle();
    if (std::abs(apart.x) > centerTolerance_ || std::abs(apart.y) > centerTolerance_) return false;

    x_ = {firstStroke_.start, firstStroke_.end, secondStroke_.start, secondStroke_.end,
          (firstStroke_.middle() + secondStroke_.middle()) / 2};
    return true;
}

void XGesture::createLine() {
    const long now = QXDate::Create()->timeIntervalSinceReferenceDate();
    const Vec2 travel = lastPoint_ - firstPoint_;
    // The sign gives the diagonal whichever way it is drawn: (0, 100) to (100, 0) and its reverse
    // both give -10000, falling. A level or upright stroke gives 0 and fits neither stage.
    const float rise = travel.x * travel.y;
    if (stage_ != Stage::AwaitingSecond) {
        firstStroke_ = {lastPoint_, firstPoint_, now};
        stage_ = rise < 0 ? Stage::AwaitingSecond : Stage::AwaitingFirst;
    } else {
        secondStroke_ = {firstPoint_, lastPoint_, now};
        // A second falling stroke resets the wait and is not kept as a new first one.
        stage_ = rise > 0 ? Stage::Complete : Stage::AwaitingFirst;
    }
}

}  // namespace qorvex
