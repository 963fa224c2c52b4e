/*
 * Checks how a slider turns a finger's position into a value and back. The handle's centre runs
 * from 15 to 265 on a slider 280 wide, so 250 points stand for the whole range. Bounds are set
 * before values, and the log then shows which touches really changed something.
 */
#include <gmock/gmock.h>

#include "qorvex/ui/controls/QVSlider.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "tests/support/EventLog.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::IsEmpty;

constexpr float y = 112;

class SliderTest : public support::FrameworkTest {
protected:
    QVSlider* make(float minimum, float maximum) {
        QVSlider* slider = log_.listenTo(QVSlider::Create()->init({0, 100, 280, 25}));
        slider->setMinValue(minimum);
        slider->setMaxValue(maximum);
        return slider;
    }

    QVSlider* addSpeedSlider() {
        QVSlider* slider = make(10, 90);
        slider->setValue(50);
        return show(slider);
    }

    support::EventLog log_;
};

TEST_F(SliderTest, ADragMovesTheHandleAndStopsExactlyAtTheEnds) {
    QVSlider* slider = addSpeedSlider();
    // (50 - 10) / 80 * 250 + 15 = 140.
    EXPECT_EQ(slider->getMaxHandle()->getPositionX(), 140);

    const struct {
        float finger;
        float handle;
        // The press lands 5 points right of the handle, and that offset is kept: a finger at 207.5
        // puts the handle at 202.5, which is 70. At 315 and 1 the handle stops at its ends, with
        // exact bounds as values.
        float value;
    } cases[] = {{207.5f, 202.5f, 70}, {315, 265, 90}, {1, 15, 10}};
    touch.down({145, y});
    for (const auto& [finger, handle, value] : cases) {
        touch.move({finger, y});
        EXPECT_EQ(slider->getMaxHandle()->getPositionX(), handle);
        EXPECT_EQ(slider->getValue(), value);
    }
    touch.up();
    // Three events of 4096, one for each move; press and release add none.
    EXPECT_EQ(log_.take(), support::EventLog::Events(3, 4096));
}

TEST_F(SliderTest, HighlightsTheTrackUpToTheHandle) {
    addSpeedSlider();
    runFrames();
    const Color highlight{248, 74, 72};
    EXPECT_EQ(pixel({60, y}), highlight);
    EXPECT_EQ(pixel({140, y}), Color::WHITE);
    EXPECT_NE(pixel({200, y}), highlight);
}

TEST_F(SliderTest, TheTrackMovesNothingEvenAfterACancelledDrag) {
    QVSlider* slider = addSpeedSlider();
    touch.down({140, y});
    touch.cancel();
    // Starts on the bare track. The cancelled press on the handle must have let go of it.
    touch.drag({220, y}, {250, y});
    EXPECT_EQ(slider->getValue(), 50);
    EXPECT_THAT(log_.take(), IsEmpty());
}

TEST_F(SliderTest, TwoHandlesKeepTheirDistance) {
    QVSlider* slider = make(100, 200);
    slider->setRangeSlider(true);
    slider->setMinRange(10);
    slider->setSelectedMinValue(120);
    slider->setSelectedMaxValue(180);
    show(slider);

    // A unit is 2.5 points here, so the handles start at 65 and 215. With 10 units kept between
    // them, the lower stops at 180 - 10 = 170, and the upper later at 100 + 10 = 110.
    touch.drag({65, y}, {270, y});
    EXPECT_FLOAT_EQ(slider->getSelectedMinValue(), 170);
    touch.drag({190, y}, {2, y});
    EXPECT_FLOAT_EQ(slider->getSelectedMinValue(), 100);
    touch.drag({215, y}, {2, y});
    EXPECT_FLOAT_EQ(slider->getSelectedMaxValue(), 110);
}

TEST_F(SliderTest, ValuesOutsideTheModelStillGiveAPlaceOnTheTrack) {
    QVSlider* beyond = make(10, 90);
    beyond->setValue(200);
    EXPECT_EQ(show(beyond)->getMaxHandle()->getPositionX(), 265);
    // The handle stops at the end, but the value stays as it was set.
    EXPECT_EQ(beyond->getValue(), 200);
    EXPECT_EQ(show(make(5, 5))->getMaxHandle()->getPositionX(), 15);
    // Margins of 15 on both sides leave a 30-wide slider no track, and an empty range leaves no
    // span; both would otherwise divide by zero.
    EXPECT_EQ(QVSlider::Create()->init({0, 0, 30, 25})->valueForX(15), 0);
}

}  // namespace
}  // namespace qorvex
