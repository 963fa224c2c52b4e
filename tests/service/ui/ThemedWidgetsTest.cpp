/*
 * Shows the themed widgets one by one and checks their colours, insets, texts and reactions to
 * touch. runAs() switches the service in the shared configuration, and the widgets created after
 * it take that service's theme. The last test runs on a fixture without a palette and checks that
 * the widgets still work when a theme colour is missing.
 */
#include <algorithm>

#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/overlays/QVMenu.h"
#include "service/core/ZRCConfiguration.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/containers/ZRCNavigationBar.h"
#include "service/ui/containers/ZRCNavigationController.h"
#include "service/ui/sheets/ZRCDatePickerLayer.h"
#include "service/ui/sheets/ZRCSelectActivityAction.h"
#include "service/ui/tables/ZRCMenuCell.h"
#include "service/ui/tables/ZRCSectionLayer.h"
#include "service/ui/tables/ZRCTableLayer.h"
#include "service/ui/tables/ZRCTableLayerCell.h"
#include "service/ui/widgets/ZRCDataEmptyLayer.h"
#include "service/ui/widgets/ZRCIcon.h"
#include "service/ui/widgets/ZRCStepperField.h"
#include "service/ui/widgets/ZRCTextField.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/ServiceTest.h"

namespace service {
namespace {

constexpr Color buttonColor{43, 45, 48};
constexpr Color navigationColor{248, 74, 72};
constexpr Color separatorColor{35, 48, 66};
constexpr Color sectionColor{220, 220, 220};

class ThemedWidgetsTest : public support::ServiceTest {
protected:
    // Has to run before the widget is created; the tests make a new one after each switch.
    static void runAs(ZRCServiceCode code) { ZRCConfiguration::Instance()->prepareService(code); }
};

TEST_F(ThemedWidgetsTest, ATextFieldTakesTypingUnlessItIsDisabled) {
    ZRCTextField* editable = show(ZRCTextField::Create()->init({10, 100, 200, 30}));
    ZRCTextField* disabled = show(ZRCTextField::Create()->init({10, 200, 200, 30}, ZRCTextFieldType::Disabled));
    touch.tap({50, 115});
    type("a");
    // The text went to the first field. This tap on the disabled one must not give it the focus.
    touch.tap({50, 215});
    EXPECT_EQ(editable->getText(), "a");
    EXPECT_FALSE(disabled->isFocused());
}

TEST_F(ThemedWidgetsTest, ATextFieldsColoursFollowItsModeAndTheService) {
    ZRCTextField* field = ZRCTextField::Create();
    EXPECT_NE(field->getFocusColor(), navigationColor);
    field->setLabelMode(true);
    // Label mode swaps the text colour for white, and leaving it must bring the dark one back.
    EXPECT_EQ(field->getTextColor()->getColor4B(), Color::WHITE);
    field->setLabelMode(false);
    EXPECT_EQ(field->getTextColor()->getColor4B(), (Color{30, 30, 30}));

    runAs(200);
    // A new field is made because the service changed after the first was created.
    EXPECT_EQ(ZRCTextField::Create()->getFocusColor(), navigationColor);
}

TEST_F(ThemedWidgetsTest, AStepperCountsFromOneBetweenColouredBlocks) {
    ZRCStepperField* stepper = show(ZRCStepperField::Create()->init({0, 100, 120, 30}));
    // The left block counts down, yet the stepper shows 1 afterwards: it does not fall below one.
    touch.tap({20, 115});
    EXPECT_TRUE(shows("1"));
    touch.tap({100, 115});
    EXPECT_EQ(stepper->getValue(), 2);
    // Points near the corners of the two blocks, clear of the signs drawn in their middle.
    EXPECT_EQ(pixel({4, 104}), buttonColor);
    EXPECT_EQ(pixel({116, 104}), buttonColor);
    EXPECT_EQ(pixel({45, 106}), Color::WHITE);
    // The centre of the right block, where its light sign covers the button colour.
    EXPECT_EQ(pixel({100, 115}), (Color{245, 245, 245}));

    ZRCStepperField* own = ZRCStepperField::Create()->init({0, 200, 120, 30});
    own->setButtonColor(QXColor::Create()->init(1, 2, 3, 255));
    show(own);
    EXPECT_EQ(pixel({4, 204}), (Color{1, 2, 3}));
}

// Reads a column one point wide through the 25 high header, so index 12 is its middle. Where the
// edge colour equals the fill there is no line; service 301 draws a separator at both ends.
TEST_F(ThemedWidgetsTest, ASectionHeaderIsPaintedByItsTypeAndTheService) {
    const struct {
        ZRCServiceCode code;
        ZRCSectionType type;
        Color fill, edge;
    } cases[] = {{1007, ZRCSectionType::Menu, sectionColor, sectionColor},
                 {101, ZRCSectionType::Menu, navigationColor, navigationColor},
                 {101, ZRCSectionType::Normal, sectionColor, sectionColor},
                 {301, ZRCSectionType::Normal, sectionColor, separatorColor}};
    for (const auto& [code, type, fill, edge] : cases) {
        SCOPED_TRACE(code);
        runAs(code);
        show(ZRCSectionLayer::Create()->init({0, 100, 320, 25}, type))->label->setText("Header");
        const std::vector<Color> column = pixels({300, 100, 1, 25});
        EXPECT_THAT((std::vector{column.front(), column[12], column.back()}), testing::ElementsAre(edge, fill, edge));
        EXPECT_TRUE(shows("Header"));
    }
}

TEST_F(ThemedWidgetsTest, RowsTakeTheirIndentAndColoursFromTheTheme) {
    EXPECT_EQ(ZRCTableLayer::Create()->getSeparatorColor()->getColor4B(), separatorColor);
    EXPECT_EQ(ZRCTableLayerCell::Create()->getTextLayer()->getTextEdgeInsets(), (QVEdgeInsets{0, 10, 0, 10}));
    runAs(2);
    EXPECT_EQ(ZRCTableLayerCell::Create()->getTextLayer()->getTextEdgeInsets(), (QVEdgeInsets{0, 15, 0, 15}));

    QVMenu* menu = QVMenu::Create();
    // Set before the row is created, because the row takes its touch depth from the menu it is
    // given.
    menu->setTouchDepth(7);
    ZRCMenuCell* row = ZRCMenuCell::Create()->init(menu, "cell");
    row->setFrame({0, 100, 320, 44});
    row->getTextLayer()->setText("Row");
    show(row);
    EXPECT_EQ(row->getTouchDepth(), 7);
    // Taken at x = 5, away from the centred text, so that the column holds just the background and
    // the separator at one end.
    const std::vector<Color> column = pixels({5, 100, 1, 44});
    EXPECT_EQ(column.front(), buttonColor);
    EXPECT_EQ(column.back(), separatorColor);
    // The row spans 100 to 144, so its middle is at 122; the text may be off by less than 2.
    EXPECT_LT(visibleTexts().back().center.distanceTo({160, 122}), 2);
}

TEST_F(ThemedWidgetsTest, OnlyAKnownIconHasAPicture) {
    EXPECT_TRUE(ZRCIcon::Create()->init({0, 0, 20, 20}, ZRCIconType::DisclosureIndicator)->getImage());
    EXPECT_FALSE(ZRCIcon::Create()->init({0, 0, 20, 20}, ZRCIconType{1})->getImage());
}

// The icon sits 20 higher as soon as there is a message. The last row has a message but no picture
// and is raised as well, so the text decides and not the image.
TEST_F(ThemedWidgetsTest, APlaceholderRaisesItsIconToMakeRoomForAMessage) {
    const struct {
        int icon;
        std::string text, file;
        float iconBottom;
    } cases[] = {{0, "", "zentrib/service/icon/link_b.png", 180},
                 {1, "Nothing here", "zentrib/service/icon/empty.png", 200},
                 {2, "Could not be read", "zentrib/service/icon/failed.png", 200},
                 {3, "No picture", "", 200}};
    for (const auto& [kind, text, file, iconBottom] : cases) {
        SCOPED_TRACE(kind);
        auto* layer = show(ZRCDataEmptyLayer::Create()->init(ZRCDataEmptyLayerIcon{kind}, text, {0, 0, 320, 400}));
        // The icon is looked up as the last child, so this depends on the order in which the layer
        // adds its children.
        const auto* icon = kindCast<QVImageLayer>(layer->getChildren().back().get());
        ASSERT_TRUE(icon);
        EXPECT_NEAR(icon->getPositionY(), iconBottom, 0.01);
        EXPECT_EQ(icon->getImage() ? icon->getImage()->getFileName() : "", file);
        // Grey points in the icon's 80 x 80 area prove that the picture is really drawn; without a
        // file there must be none.
        EXPECT_EQ(std::ranges::count(pixels({120, iconBottom, 80, 80}), Color{180, 180, 180}) > 0, !file.empty());
        EXPECT_EQ(texts(), text.empty() ? std::vector<std::string>() : std::vector{text});
        // Removed so that the next round's texts() sees just its own layer.
        layer->removeFromParent();
    }
}

using WithoutPaletteTest = support::FrameworkTest;

TEST_F(WithoutPaletteTest, WidgetsLeaveOutWhatNeedsAMissingColour) {
    ZRCConfiguration::Instance()->prepareService(2001);
    // The rest means nothing if the palette has this colour, so the test stops here in that case.
    ASSERT_FALSE(ZRCThemeManager::getColor("button"));

    const RefPtr stack = ZRCNavigationController::Create()->init(QVLayerController::Create());
    show(stack->getLayer());
    EXPECT_FALSE(stack->getNavigationBar()->getBackgroundLayer());
    // The border under the bar is still drawn, in a neutral grey.
    EXPECT_EQ(pixel({100, 435}), (Color{80, 80, 80}));

    EXPECT_FALSE(show(ZRCNavigationBar::Create()->init({0, 300, 320, 44}))->getBackgroundLayer());
    // One child is left in the header, and likewise in the row below: the coloured parts are not
    // created.
    EXPECT_EQ(show(ZRCSectionLayer::Create()->init({0, 0, 320, 25}))->getChildrenCount(), 1u);
    // A row without a menu has to be accepted too.
    EXPECT_EQ(show(ZRCMenuCell::Create()->init(nullptr, "cell"))->getChildrenCount(), 1u);
    EXPECT_FALSE(show(ZRCStepperField::Create()->init({0, 100, 120, 30}))->getButtonColor());

    ZRCTextField* field = ZRCTextField::Create();
    field->setLabelMode(true);
    // Label mode keeps the dark text here instead of turning it white.
    EXPECT_EQ(field->getTextColor()->getColor4B(), (Color{30, 30, 30}));

    auto* item = ZRCSelectActivityActionData::Create()->init(ValueMap{{"title", Value("One")}});
    // Sheets look up theme colours as well; they must still open and show their texts.
    ZRCSelectActivityAction::Create()->init(ZRCSelectActivityActionStyle::Table, {item}, {}, {})->show();
    advance(0.3);
    EXPECT_TRUE(shows("One"));

    ZRCDatePickerLayer* dateSheet = ZRCDatePickerLayer::Create();
    dateSheet->setTitle("Date");
    dateSheet->show();
    advance(0.3);
    EXPECT_TRUE(shows("Date"));
}

}  // namespace
}  // namespace service
