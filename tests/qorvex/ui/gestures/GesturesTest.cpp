/*
 * Feeds strokes point by point to a shared recognizer and checks which shape it reports. The
 * fixture is its delegate and writes each report as text, so an empty string means that nothing
 * was recognized. A stroke goes from beginning through its points to its end, and what it left
 * behind can matter to the next one, since an X takes two strokes.
 */
#include <cmath>
#include <numbers>

#include "platform/engine/input/Touch.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/ui/gestures/Gestures.h"
#include "tests/support/EngineTest.h"

namespace qorvex {
namespace {

using Path = std::vector<Vec2>;

/// Ten points to each side.
Path through(const Path& corners) {
    // Needs at least one corner. Two corners give 11 points: the start and ten steps.
    Path path{corners.front()};
    for (size_t side = 1; side < corners.size(); ++side) {
        for (int step = 1; step <= 10; ++step) {
            path.push_back(corners[side - 1] + (corners[side] - corners[side - 1]) * static_cast<float>(step) / 10);
        }
    }
    return path;
}

/// About (150, 200), with 24 points to a turn.
Path ring(int points) {
    Path path;
    for (int step = 0; step < points; ++step) {
        // Steps of 15 degrees, so 25 points close one turn on its starting point and 49 close two.
        const float angle = static_cast<float>(step) * std::numbers::pi_v<float> / 12;
        path.push_back(Vec2(150, 200) + Vec2(std::cos(angle), std::sin(angle)) * 50);
    }
    return path;
}

class GesturesTest : public support::EngineTest, public GestureComplete {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gestures = Gestures::sharedGestures();
        gestures->setDelegate(this);
    }

    std::string draw(const Path& path) {
        // Forgets earlier reports but not the recognizer's memory of earlier strokes.
        heard.clear();
        gestures->touchBegan();
        for (const Vec2 point : path) gestures->addPoint(point);
        gestures->touchEnded();
        return heard;
    }

    void gestureCompleteCircle(CircleGesture::Circle circle) override {
        heard += QXStringUtils::format("circle %.0f %.0f %.0f", circle.center.x, circle.center.y, circle.radius);
    }
    void gestureCompleteX(XGesture::X x) override { heard += QXStringUtils::format("x %g %g", x.center.x, x.center.y); }
    void gestureCompleteSquare(SquareGesture::Square square) override {
        heard += QXStringUtils::format("square %g %g", square.width, square.height);
    }
    void gestureCompleteSwipe(SwipeDirection direction) override {
        heard += QXStringUtils::format("swipe %d", static_cast<int>(direction));
    }

    Gestures* gestures = nullptr;
    std::string heard;
};

TEST_F(GesturesTest, AStraightDragIsASwipeWhenLongAndStraightEnough) {
    gestures->setUseX(false);
    const struct {
        Vec2 travel;
        const char* heard;
    } cases[] = {{{60, 0}, "swipe 1"}, {{-25, 10}, "swipe 0"}, {{0, 20}, "swipe 2"}, {{5, -90}, "swipe 3"},
                 {{19, 0}, ""},        {{100, 40}, ""},        {{0, 0}, ""}};
    for (const auto& [travel, expected] : cases) {
        EXPECT_EQ(draw(through({{200, 200}, Vec2(200, 200) + travel})), expected) << travel;
    }
    draw(through({{200, 200}, {260, 200}}));
    // No points at all: the swipe just drawn must not be reported again.
    EXPECT_EQ(draw({}), "") << "a tap after a swipe";
    gestures->setDelegate(nullptr);
    EXPECT_EQ(draw(through({{200, 200}, {260, 200}})), "");
}

TEST_F(GesturesTest, TellsClosedShapes) {
    // Ends 10 points from its start, which counts as closed; the 30 points below do not.
    const Path square{{150, 150}, {100, 200}, {200, 200}, {200, 100}, {100, 100}, {140, 150}};
    EXPECT_EQ(draw(square), "square 100 100");

    // Turned off so that a failed shape has no swipe to be taken for, just as squares are turned
    // off before the rings.
    gestures->setUseSwipes(false);
    Path open = square;
    open.back() = {120, 150};
    EXPECT_EQ(draw(open), "");

    gestures->setUseSquare(false);
    EXPECT_EQ(draw(ring(25)), "circle 150 200 50");
    EXPECT_EQ(draw(Path(6, {150, 200})), "") << "no radius";
    EXPECT_EQ(draw(ring(49)), "circle 150 200 50") << "the second turn lies within the overlap";
    // A full second turn exceeds the smaller tolerance.
    gestures->getCircle()->setOverlapTolerance(5);
    EXPECT_EQ(draw(ring(49)), "");
}

TEST_F(GesturesTest, AnXIsAFallingStrokeAndSoonARisingOneAcrossIt) {
    const Path falling = through({{100, 200}, {200, 100}});
    const Path rising = through({{200, 200}, {100, 100}});
    // The order matters: a rising stroke first starts nothing. Both strokes have their middle at
    // (150, 150), which is the centre reported.
    EXPECT_EQ(draw(rising), "");
    EXPECT_EQ(draw(falling), "");
    EXPECT_EQ(draw(rising), "x 150 150");

    draw(falling);
    // The middle of this stroke is (160, 150), 10 points off that of the falling one.
    EXPECT_EQ(draw(through({{110, 100}, {210, 200}})), "") << "off centre";
    draw(falling);
    advance(12);
    EXPECT_EQ(draw(rising), "") << "too late";
}

TEST_F(GesturesTest, KeepsSixtyPointsAndStartsOverAfterATimeOut) {
    for (int x = 1; x <= 70; ++x) gestures->addPoint(Vec2(static_cast<float>(x), 0));
    EXPECT_EQ(gestures->getLastTouch(), Vec2(60, 0));
    // Points past the sixtieth are dropped, so the ends are 60 - 1 = 59 apart. The clock is not
    // advanced between them, and the speed still comes out finite, as 59 * 100.
    EXPECT_NEAR(gestures->accelerationSpeed().x, 5900, 1);

    advance(3);
    // This point meets the time-out and clears the list without being kept itself: the next one is
    // both first and leftmost, though 80 lies left of 90.
    gestures->addPoint({80, 0});
    gestures->touchMoved(makeRef<Touch>(0, Vec2(90, 80)));
    // The touch's y is turned over on a screen 480 high: 480 - 80 = 400.
    EXPECT_EQ(gestures->getFirstTouch(), Vec2(90, 400));
    EXPECT_EQ(gestures->getLeftMostPoint(), Vec2(90, 400));
}

}  // namespace
}  // namespace qorvex
