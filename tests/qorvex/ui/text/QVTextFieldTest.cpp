/*
 * Drives a text field with simulated taps, drags, typing and time, and judges it by what its
 * delegate heard, by whether the keyboard has an owner and by the colour of pixels on its edges.
 * The fixture is itself the delegate and writes begin, end and each new text into one list, so
 * tests can check the order across two fields. The scene keeps a field alive, so a test that goes
 * on using one after its removal holds a RefPtr.
 */
#include <gmock/gmock.h>

#include "platform/engine/graphics/Keyboard.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/text/QVTextField.h"
#include "tests/support/EventLog.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Rect frame(100, 100, 120, 30);
constexpr Vec2 inside(110, 110);
constexpr Vec2 outside(10, 10);
// The frame spans x 100 to 220 and y 100 to 130, with y counted upwards, so 129 is its top row and
// 100 its bottom row.
constexpr Vec2 topEdge(150, 129);
constexpr Vec2 bottomEdge(150, 100);
constexpr Color borderColor{230, 230, 230};

class TextFieldTest : public support::FrameworkTest, public QVTextFieldDelegate {
protected:
    QVTextField* addField(QVTextFieldType type = QVTextFieldType::BlinkingUnderline) {
        QVTextField* field = show(QVTextField::Create()->init(frame, type));
        field->delegate = this;
        return field;
    }

    void textFieldDidBeginEditing(QVTextField*) override { calls_.emplace_back("begin"); }
    void textFieldDidEndEditing(QVTextField*) override { calls_.emplace_back("end"); }
    bool textFieldDidChangeInputText(QVTextField* field, const std::string& text) override {
        // Taking the field out here may free it while it is still reporting the change, so the
        // text has to outlive the field: it is read again on the next line.
        if (text == "!") field->removeFromParent();
        calls_.push_back(text);
        return true;
    }

    static bool keyboardIsOpen() { return Keyboard::getInstance()->getOwner(); }

    std::vector<std::string> calls_;
};

TEST_F(TextFieldTest, ATapOpensTheKeyboardAndOneElsewhereClosesItWithoutBeingSwallowed) {
    QVTextField* field = addField();
    support::EventLog log;
    // The button covers the point outside, so its two events show that the tap which closed the
    // keyboard went on to it.
    log.listenTo(show(QVButton::Create()->init({0, 0, 50, 50})));

    touch.tap(inside);
    type("a한");
    touch.tap(outside);
    type("z");
    EXPECT_THAT(calls_, ElementsAre("begin", "a", "a한", "end"));
    EXPECT_EQ(field->getText(), "a한");
    EXPECT_THAT(log.take(), ElementsAre(1, 64));
}

TEST_F(TextFieldTest, ATapOnAnotherFieldTakesTheKeyboardThereWhicheverListenedFirst) {
    QVTextField* first = addField();
    QVTextField* second = addField();
    second->setPosition(Vec2::ZERO);

    touch.tap(inside);
    type("가a");
    Keyboard::getInstance()->deleteBackward();
    touch.tap(outside);
    type("b");
    touch.tap(inside);
    type("c");
    // On the way to the second field the end comes before the begin. On the way back the field
    // that listened first begins before the other one ends.
    EXPECT_THAT(calls_, ElementsAre("begin", "가", "가a", "가", "end", "begin", "b", "begin", "end", "가c"));
    EXPECT_EQ(first->getText(), "가c");
    EXPECT_EQ(second->getText(), "b");
}

TEST_F(TextFieldTest, ALongTextStaysInsideUnevenInsets) {
    QVTextField* field = addField();
    field->setTextEdgeInsets({.left = 25});
    // The inset of 25 starts the text at x 125 and the frame ends at 220, so these strips lie just
    // beside it. From y 105 up they miss the bottom edge, which blinks during editing.
    const auto beside = [this] {
        runFrames();
        return std::pair(pixels({100, 105, 24, 20}), pixels({221, 105, 20, 20}));
    };
    const auto blank = beside();
    field->becomeFirstResponder();
    type(std::string(40, 'W'));
    EXPECT_TRUE(beside() == blank);
}

TEST_F(TextFieldTest, LeavingTheSceneClosesTheKeyboardAndEndsTheBlinking) {
    const RefPtr field = addField();
    field->becomeFirstResponder();
    advance(1);
    field->removeFromParent();
    EXPECT_FALSE(keyboardIsOpen());
    show(field.get());
    advance(0.5);
    EXPECT_EQ(pixel(bottomEdge), borderColor);
}

TEST_F(TextFieldTest, ADragClosesTheKeyboardOnlyWithAutomaticHiding) {
    QVTextField* field = addField();
    field->becomeFirstResponder();
    field->setAutomaticallyKeyboardHide(false);
    touch.drag(inside, inside + Vec2(25, 0));
    EXPECT_TRUE(keyboardIsOpen());
    field->setAutomaticallyKeyboardHide(true);
    touch.drag(inside, inside + Vec2(25, 0));
    EXPECT_FALSE(keyboardIsOpen());
    // becomeFirstResponder was called directly, and no "begin" is reported for it, unlike for a
    // tap.
    EXPECT_THAT(calls_, ElementsAre("end"));
}

TEST_F(TextFieldTest, TheTypeDecidesWhichEdgesBlink) {
    const struct {
        QVTextFieldType type;
        bool top;
        bool bottom;
    } cases[] = {
        {QVTextFieldType::Box, false, false},
        {QVTextFieldType::BlinkingUnderline, false, true},
        {QVTextFieldType::BlinkingBorder, true, true},
    };
    for (const auto& [fieldType, top, bottom] : cases) {
        QVTextField* field = addField(fieldType);
        field->becomeFirstResponder();
        advance(1);
        // The border has a blue of 230 and the blinking colour less than 70, so blue alone tells
        // whether an edge is lit after one second.
        EXPECT_EQ(pixel(topEdge).b < 70, top);
        EXPECT_EQ(pixel(bottomEdge).b < 70, bottom);
        type("\n");
        advance(0.5);
        EXPECT_EQ(pixel(bottomEdge), borderColor);
        field->removeFromParent();
    }
}

TEST_F(TextFieldTest, TellsThePlatformWhichKeyboardItWants) {
    QVTextField* field = addField(QVTextFieldType::NoBox);
    // From the second round on the field already has the keyboard, yet the platform is told again,
    // even when 4 and 5 both come out as 2.
    for (const int keyboard : {0, 1, 4, 5, 7}) {
        field->setKeyboardType(static_cast<QVKeyboardType>(keyboard));
        field->becomeFirstResponder();
    }
    EXPECT_THAT(journal(), ElementsAre("setTextInputType 1", "setTextInputType 0", "setTextInputType 2",
                                       "setTextInputType 2", "setTextInputType 0"));
}

TEST_F(TextFieldTest, RefusesTapsInLabelModeWhenDisabledAndOffScene) {
    const RefPtr parent = show(QVLayer::Create());
    QVTextField* field = QVTextField::Create()->init(frame);
    field->delegate = this;
    field->setLabelMode(true);
    parent->addChild(field);
    touch.tap(inside);
    EXPECT_NE(pixel(bottomEdge), borderColor);

    field->setLabelMode(false);
    field->setEnabled(false);
    touch.tap(inside);
    EXPECT_EQ(pixel(bottomEdge), borderColor);

    field->setEnabled(true);
    parent->removeFromParent();
    touch.tap(inside);
    EXPECT_THAT(calls_, IsEmpty());
}

TEST_F(TextFieldTest, MayBeDestroyedByItsDelegate) {
    const WeakRef field(addField());
    touch.tap(inside);
    type("!?");
    EXPECT_THAT(calls_, ElementsAre("begin", "!"));
    EXPECT_TRUE(field.expired());
    EXPECT_FALSE(keyboardIsOpen());
}

}  // namespace
}  // namespace qorvex
