#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/ui/images/QVRoundedLayer.h"
#include "qorvex/ui/overlays/QVActivityIndicator.h"
#include "service/core/ZRCConfiguration.h"
#include "service/ui/widgets/ZRCButton.h"
#include "service/ui/widgets/ZRCNetworkButton.h"
#include "service/ui/widgets/ZRCText.h"
#include "tests/support/ServiceTest.h"

namespace service {
namespace {

constexpr Rect frame{100, 100, 200, 80};
constexpr Color buttonColor{43, 45, 48};
constexpr Color titleColor{245, 245, 245};

/// At scale 2.
class ZRCButtonTest : public support::ServiceTest {
protected:
    ZRCButtonTest() { options.size = {640, 960}; }

    template <class T>
    static std::vector<T*> childrenOfKind(const Node* parent) {
        std::vector<T*> found;
        for (Node* child : parent->getChildren()) {
            if (auto* match = kindCast<T>(child)) found.push_back(match);
        }
        return found;
    }
};

TEST_F(ZRCButtonTest, TheFillCoversTheButtonWhateverItsAnchorAndSize) {
    ZRCButton* button = ZRCButton::Create()->init(frame);
    button->setAnchorPoint({0.5f, 0.5f});
    show(button);
    EXPECT_EQ(button->getTextLayer()->getTextColor()->getColor4B(), titleColor);
    EXPECT_EQ(pixel({2, 62}), buttonColor);
    EXPECT_NE(pixel({202, 100}), buttonColor);

    button->setContentSize({200, 120});
    EXPECT_EQ(pixel({2, 42}), buttonColor);
    EXPECT_EQ(pixel({198, 158}), buttonColor);
}

TEST_F(ZRCButtonTest, ANavigationButtonIsNeverFilled) {
    ZRCButton* button = show(ZRCButton::Create()->init(frame, ZRCButtonType::Navigation));
    EXPECT_NE(pixel({110, 110}), buttonColor);
    EXPECT_EQ(button->getCurrentTextColor()->getColor4B(), Color::WHITE);
}

TEST_F(ZRCButtonTest, AnOutlineDependsOnTheStyleAndTheService) {
    const struct {
        ZRCButtonStyle style;
        ZRCServiceCode code;
        bool hasOwnBorder;
        Color border, title;
        float width, radius;
    } cases[] = {
        {ZRCButtonStyle::Outlined, 1007, true, buttonColor, buttonColor, 2, 20},
        {ZRCButtonStyle::Outlined, 301, false, buttonColor, Color::WHITE, 1, 12},
        {ZRCButtonStyle::CustomOutlined, 1007, false, buttonColor, titleColor, 2, 20},
        {ZRCButtonStyle::CustomOutlined, 1007, true, {1, 2, 3}, titleColor, 2, 20},
        {ZRCButtonStyle::CustomOutlined, 201, false, Color::WHITE, titleColor, 3.6f, 12},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        ZRCConfiguration::Instance()->prepareService(expected.code);
        ZRCButton* button = ZRCButton::Create()->init(frame, expected.style);
        if (expected.hasOwnBorder) button->setBackgroundRoundColor(QXColor::Create()->init(1, 2, 3, 255));
        show(button);

        const auto outlines = childrenOfKind<QVRoundedLayer>(button);
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_EQ(outlines[0]->getBorderColor(), expected.border);
        EXPECT_FLOAT_EQ(outlines[0]->getBorderWidth(), expected.width);
        EXPECT_FLOAT_EQ(outlines[0]->getRadius(), expected.radius);
        EXPECT_EQ(button->getCurrentTextColor()->getColor4B(), expected.title);
    }
}

TEST_F(ZRCButtonTest, ABusyButtonKeepsItsTitleHiddenAndReusesItsSpinner) {
    ZRCButton* button = show(ZRCNetworkButton::Create()->init(frame));
    for (int round = 0; round < 2; ++round) {
        button->setEnabled(false);
        button->setText("Send");
        const auto spinners = childrenOfKind<QVActivityIndicator>(button);
        ASSERT_EQ(spinners.size(), 1u);
        EXPECT_TRUE(spinners[0]->isAnimating());
        EXPECT_FALSE(shows("Send"));

        button->setEnabled(true);
        EXPECT_FALSE(spinners[0]->isAnimating());
        EXPECT_TRUE(shows("Send"));
    }
}

TEST_F(ZRCButtonTest, AThemedLabelKeepsItsColourThroughInit) {
    EXPECT_EQ(ZRCText::Create()->init(frame)->getTextColor()->getColor4B(), Color::WHITE);
}

}  // namespace
}  // namespace service
