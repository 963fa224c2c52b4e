/*
 * Checks a number field between a minus and a plus button, comparing its value, its text and its
 * events. A press on a button changes all three together, while typing touches the text alone. The
 * constants below are the middles of the three 40-wide parts of a stepper that spans 100 to 220.
 */
#include <gmock/gmock.h>

#include "qorvex/ui/controls/QVStepperField.h"
#include "qorvex/ui/text/QVTextField.h"
#include "tests/support/EventLog.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vec2 minus(120, 115);
constexpr Vec2 field(160, 115);
constexpr Vec2 plus(200, 115);

class StepperFieldTest : public support::FrameworkTest {
protected:
    QVStepperField* make() { return log_.listenTo(QVStepperField::Create()->init({100, 100, 120, 30})); }

    support::EventLog log_;
};

TEST_F(StepperFieldTest, EachPressMakesOneStepHoweverLongItIsHeld) {
    show(make());
    touch.tap(plus);
    touch.tap(plus);
    touch.down(plus);
    advance(3);
    touch.up();
    // Pressed on minus but released far outside, so it neither steps nor reports; otherwise the
    // text would end at 2.
    touch.drag(minus, {10, 10});
    EXPECT_THAT(texts(), ElementsAre("3"));
    EXPECT_THAT(log_.take(), ElementsAre(4096, 4096, 4096));
}

TEST_F(StepperFieldTest, StopsAtItsBoundsAndStillReports) {
    QVStepperField* stepper = show(make());
    // Raising the minimum lifts the initial 0 to 5 and updates the text without an event.
    stepper->setMinimum(5);
    stepper->setMaximum(7);
    EXPECT_EQ(stepper->getTextField()->getText(), "5");
    EXPECT_THAT(log_.take(), IsEmpty());

    const struct {
        float from;
        Vec2 button;
        float to;
    } cases[] = {{5.25f, minus, 5}, {5, minus, 5}, {6.5f, plus, 7}, {7, plus, 7}, {1, minus, 5}};
    for (const auto& [from, button, to] : cases) {
        stepper->setValue(from);
        touch.tap(button);
        EXPECT_EQ(stepper->getValue(), to) << from;
        EXPECT_THAT(log_.take(), ElementsAre(4096));
    }
}

TEST_F(StepperFieldTest, TypingChangesOnlyTheTextUntilTheNextStep) {
    QVStepperField* stepper = show(make());
    touch.tap(field);
    // The backspace removes the 0 that the field shows at first.
    type("\b42");
    EXPECT_THAT(texts(), ElementsAre("42"));
    EXPECT_EQ(stepper->getValue(), 0);
    EXPECT_THAT(log_.take(), IsEmpty());

    touch.tap(plus);
    type("9");
    // The step counts from the stored 0, not from the typed 42, and ends the editing, so the 9
    // goes nowhere.
    EXPECT_THAT(texts(), ElementsAre("1"));
}

TEST_F(StepperFieldTest, AFieldThatIsNotEditableOpensNoKeyboard) {
    QVStepperField* stepper = make();
    stepper->setEditableTextField(false);
    show(stepper);
    touch.tap(field);
    EXPECT_FALSE(stepper->getTextField()->isFocused());
    stepper->setEditableTextField(true);
    touch.tap(field);
    EXPECT_TRUE(stepper->getTextField()->isFocused());
}

TEST_F(StepperFieldTest, ANarrowFieldHasRoomForThreeDigits) {
    QVStepperField* stepper = QVStepperField::Create()->init({0, 0, 80, 26});
    stepper->setButtonWidth(24);
    const QVTextField* number = show(stepper)->getTextField();
    // Measured with the system font, since its width differs between platforms. The buttons leave
    // 80 - 2 * 24 = 32 points, and the text insets come off that.
    const float needed = Label::createWithSystemFont("100", "", 12)->getContentSize().width;
    EXPECT_GE(number->getWidth() - number->getTextEdgeInsets().horizontal(), needed);
}

TEST_F(StepperFieldTest, TheIconsSitInTheMiddleOfTheirButtons) {
    show(make());
    runFrames();
    for (const Vec2 center : {minus, plus}) {
        // Pixels -6 and 5 mirror each other about the centre, as do -10 and 9 outside the icon.
        // Five points off the middle line, only the plus has a bar.
        for (const float dx : {-6.0f, 0.0f, 5.0f}) EXPECT_EQ(pixel(center + Vec2(dx, 0)), Color::WHITE) << center << dx;
        for (const float dx : {-10.0f, 9.0f}) EXPECT_NE(pixel(center + Vec2(dx, 0)), Color::WHITE) << center << dx;
    }
    EXPECT_NE(pixel(minus + Vec2(0, 5)), Color::WHITE);
    EXPECT_EQ(pixel(plus + Vec2(0, 5)), Color::WHITE);
}

}  // namespace
}  // namespace qorvex
