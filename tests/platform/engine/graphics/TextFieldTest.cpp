/*
 * Drives text fields through the shared keyboard and checks what the delegate, the field and the
 * screen then show. The fixture is itself the delegate: it refuses one fixed text, logs each
 * reported change and can remove the field from within that report. Typing reaches a field only
 * while that field owns the keyboard, so addField attaches it before a test types.
 */
#include "platform/engine/graphics/Keyboard.h"
#include "platform/engine/graphics/TextField.h"
#include "tests/platform/engine/graphics/GraphicsTest.h"

namespace engine {
namespace {

using testing::ElementsAre;

class TextFieldTest : public GraphicsTest, public TextFieldDelegate {
protected:
    TextField* addField() {
        TextField* field = showAt(TextField::create("Name", "", 20), {100, 100});
        field->setDimensions({100, 30});
        field->setDelegate(this);
        field->attachWithIME();
        return field;
    }

    bool onTextFieldInsertText(TextField*, const std::string& text) override { return text == "refused"; }

    void onTextFieldDidChangeInputText(TextField* field, const std::string& text) override {
        changes.push_back(text);
        if (text == "remove") field->removeFromParent();
    }

    Keyboard& keyboard = *Keyboard::getInstance();
    std::vector<std::string> changes;
};

TEST_F(TextFieldTest, ReportsTheWholeTextAfterEachEditByTheUser) {
    TextField* field = addField();
    field->setString("a");
    // The "a" from setString goes unreported; this emoji is two code points, yet the first
    // deletion takes it whole. The third deletion finds an empty text and reports nothing.
    keyboard.insertText("👍🏽");
    keyboard.insertText("refused");
    for (int i = 0; i < 3; ++i) keyboard.deleteBackward();
    // The line break ends the input: "c" is dropped and the field detaches, so "d" reaches nobody.
    keyboard.insertText("b\nc");
    keyboard.insertText("d");
    EXPECT_THAT(changes, ElementsAre("a👍🏽", "a", "", "b"));
    EXPECT_FALSE(field->isAttachedWithIME());
}

TEST_F(TextFieldTest, KeepsTheSyllableThatIsBeingComposed) {
    TextField* field = addField();
    keyboard.setComposition("ㅅ");
    keyboard.setComposition("삳");
    keyboard.insertText("사");
    keyboard.setComposition("다");
    // Detaching in mid-composition keeps "다", so the next composition is appended instead of
    // replacing it.
    field->detachWithIME();
    field->attachWithIME();
    keyboard.setComposition("리");
    EXPECT_THAT(changes, ElementsAre("ㅅ", "삳", "사", "사다", "사다리"));

    field->setString("");
    keyboard.setComposition("ㄱ");
    EXPECT_EQ(field->getString(), "ㄱ");
}

TEST_F(TextFieldTest, OneFieldHoldsTheKeyboard) {
    TextField* first = addField();
    TextField* second = addField();
    EXPECT_FALSE(first->detachWithIME());
    EXPECT_EQ(keyboard.getOwner(), second);

    runFrames();
    // The delegate removes the field on "remove", while the line break is still to be handled.
    keyboard.insertText("remove\n");
    EXPECT_EQ(keyboard.getOwner(), nullptr);

    // The temporary field dies with this statement and must not stay behind as owner.
    makeRef<TextField>()->attachWithIME();
    EXPECT_EQ(keyboard.getOwner(), nullptr);
}

TEST_F(TextFieldTest, ShowsPlaceholderOrBulletsAndStaysInItsBox) {
    TextField* field = addField();
    runFrames();
    EXPECT_THAT(texts(), ElementsAre("Name"));

    field->setSecureTextEntry(true);
    type("비밀");
    EXPECT_THAT(texts(), ElementsAre("••"));

    field->setString(std::string(5000, 'x'));
    const Rect painted = paintedArea();
    EXPECT_NEAR(painted.center().x, 150, 5);
    EXPECT_NEAR(painted.size.width, 100, 8);
}

}  // namespace
}  // namespace engine
