/*
 * Drives a button with simulated touches and checks the event codes it sends, the state it reports
 * and what is drawn. The fixture's log records codes as numbers in the order sent, and taking them
 * empties it, so a later check sees new events alone. Text and pixels are read after frames have
 * run; events and state can be read at once.
 */
#include <gmock/gmock.h>

#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/images/QVImageStretchable.h"
#include "tests/qorvex/ui/TestImages.h"
#include "tests/support/EventLog.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ButtonTest : public support::FrameworkTest {
protected:
    QVButton* addButton(const Rect& frame = {100, 100, 80, 40}) {
        return log_.listenTo(show(QVButton::Create()->init(frame)));
    }

    support::EventLog log_;
};

TEST_F(ButtonTest, ShowsTheHighlightedTitleWhileItIsHeld) {
    QVButton* button = addButton();
    button->setText("Start");
    button->setText("Held", QVControlStateHighlighted);

    touch.down({110, 110});
    runFrames();
    EXPECT_THAT(texts(), ElementsAre("Held"));
    touch.up();
    runFrames();
    EXPECT_THAT(texts(), ElementsAre("Start"));
    EXPECT_THAT(log_.take(), ElementsAre(1, 64));
}

TEST_F(ButtonTest, EventsFollowTheFinger) {
    const struct {
        std::vector<Vec2> moves;
        // 1 is the press and 64 a release that fires. A move sends 4 inside the bounds, 32 on
        // leaving, 8 while outside and 16 on coming back; a release outside sends 128. The second
        // case ends inside, but 20 points from the press, and gets no 64; 10 points in the first
        // still fires.
        support::EventLog::Events events;
    } cases[] = {
        {{{115, 110}, {120, 110}}, {1, 4, 4, 64}},
        {{{130, 110}}, {1, 4}},
        {{{50, 110}, {40, 110}}, {1, 32, 8, 128}},
        {{{50, 110}, {112, 110}}, {1, 32, 16, 64}},
    };
    QVButton* button = addButton();
    for (const auto& [moves, events] : cases) {
        touch.down({110, 110});
        for (const Vec2 point : moves) touch.move(point);
        touch.up();
        EXPECT_EQ(log_.take(), events) << moves.back();
        EXPECT_EQ(button->getState(), QVControlStateNormal);
    }

    // A smaller scale narrows how far the finger may stray: 6 points are now too many.
    button->setTouchUpInsideScale(0.1f);
    touch.drag({110, 110}, {110, 116}, 0);
    EXPECT_THAT(log_.take(), testing::Not(testing::Contains(64)));
}

TEST_F(ButtonTest, StaysSelectedThroughTouchesAndSendsNoDrags) {
    QVButton* button = addButton();
    button->setSelected(true);
    touch.drag({110, 110}, {115, 110});
    touch.down({110, 110});
    touch.cancel();
    EXPECT_THAT(log_.take(), ElementsAre(1, 64, 1, 256));
    EXPECT_EQ(button->getState(), QVControlStateSelected);
}

TEST_F(ButtonTest, DoesNotFireWhenDisabledOrTakenOffScreenWhileHeld) {
    QVButton* button = addButton();
    button->setEnabled(false);
    touch.tap({110, 110});
    EXPECT_THAT(log_.take(), IsEmpty());

    button->setEnabled(true);
    touch.down({110, 110});
    button->setVisible(false);
    touch.up();
    // Hiding turns the release into 128, although the finger has not moved.
    EXPECT_THAT(log_.take(), ElementsAre(1, 128));
}

TEST_F(ButtonTest, KeepsWhatItShowedWhenAStateHasNothing) {
    QVButton* button = addButton();
    button->setText("Old");
    button->setText("");
    button->setImage(solidImage(red), QVControlStateSelected);
    button->setSelected(true);
    button->setSelected(false);
    runFrames();
    // The stored text is empty while the label still draws the last one that was not. The image
    // likewise outlives the selected state, since the normal state has none to replace it.
    EXPECT_EQ(button->getCurrentText(), "");
    EXPECT_THAT(texts(), ElementsAre("Old"));
    EXPECT_EQ(pixel({102, 102}), red);
}

TEST_F(ButtonTest, AnAnchorMovesPictureTitleAndTouchAreaTogether) {
    QVButton* button = log_.listenTo(QVButton::Create()->init("Edit"));
    button->setFrame({200, 100, 80, 40});
    button->setAnchorPoint({1, 0.5f});
    button->setBackgroundImage(solidImage(red));
    show(button);
    runFrames();

    // The position (200, 100) is now the middle of the right edge, so the button spans 200 - 80 =
    // 120 to 200 across and 80 to 120 down.
    EXPECT_EQ(pixel({121, 81}), red);
    EXPECT_NE(pixel({201, 101}), red);
    EXPECT_LT(visibleTexts().front().center.distanceTo({160, 100}), 2);
    touch.tap({121, 81});
    EXPECT_THAT(log_.take(), ElementsAre(1, 64));
}

TEST_F(ButtonTest, AnUnadjustedBackgroundKeepsItsPreferredSize) {
    QVButton* button = addButton();
    button->setBackgroundImage(solidImage(red, 30, 12));
    EXPECT_EQ(button->getBackgroundLayer()->getContentSize(), Size(80, 40));
    button->setAdjustBackgroundImage(false);
    EXPECT_EQ(button->getBackgroundLayer()->getContentSize(), Size(30, 12));
}

}  // namespace
}  // namespace qorvex
