/*
 * Follows the application's one shared toast through its timeline. A message gets a bar as the
 * toast's child, which slides in, rests and is removed, so the child count tells whether a toast
 * is up. Tests set offset or icon before showing, then advance the clock to chosen moments.
 */
#include <gmock/gmock.h>

#include "qorvex/runtime/QVApplication.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/images/QVImageStretchable.h"
#include "qorvex/ui/overlays/QVToast.h"
#include "qorvex/ui/text/QVText.h"
#include "tests/qorvex/ui/TestImages.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;

class ToastTest : public support::FrameworkTest {
protected:
    static QVToast* toast() { return QVApplication::Instance()->getToast(); }
    static bool hasBar() { return toast()->getChildrenCount() > 0; }
};

TEST_F(ToastTest, OvershootsRestsAndLeaves) {
    toast()->setOffsetY(73);
    toast()->showWithText("Saved");
    const QVLayer* bar = toast()->getBarLayer();
    // The bar starts below the screen and is 300 wide, 10 short of either side.
    EXPECT_EQ(bar->getFrame(), Rect(10, -30, 300, 40));

    // Seconds add up from one step to the next: at 0.3 the bar is 7 above its offset of 73, at 0.4
    // it has settled, at 1.4 it still rests and at 1.55 it swings up again on its way out.
    const struct {
        double seconds;
        float y;
    } steps[] = {{0.3, 80}, {0.1, 73}, {1, 73}, {0.15, 77}};
    for (const auto& [seconds, y] : steps) {
        advance(seconds);
        EXPECT_NEAR(bar->getPositionY(), y, 0.5) << y;
    }
    advance(0.2);
    EXPECT_TRUE(hasBar());
    advance(0.1);
    EXPECT_FALSE(hasBar());
}

TEST_F(ToastTest, ANewMessageReplacesTheOldOneAndStaysItsFullLength) {
    toast()->showWithText("First", 1, QVToastIconStyle::Error);
    advance(1.5);
    // The first bar is due to go about now; if its end were not called off, it would take the
    // second message with it.
    toast()->showWithText("Second", 2);
    advance(2.3);
    EXPECT_THAT(texts(), ElementsAre("Second"));
    EXPECT_TRUE(toast()->getImageLayer()->isHidden());
    // Without an icon the text gets the bar's width less 10 on both sides.
    EXPECT_EQ(toast()->getTextLayer()->getFrame(), Rect(10, 0, 280, 40));
}

TEST_F(ToastTest, ALaterMessageHasItsTextAndIconWhileTheOldBarLivesOn) {
    toast()->showWithText("First", 1, QVToastIconStyle::Success);
    // Holding the old bar keeps its children alive too, so the new message must not depend on
    // their being freed.
    const RefPtr oldBar = toast()->getBarLayer();
    advance(2);
    toast()->setCustomIconImage(solidImage(red));
    toast()->showWithText("Second", 1, QVToastIconStyle::Custom);
    advance(0.5);
    EXPECT_THAT(texts(), ElementsAre("Second"));
    EXPECT_EQ(pixel({30, 30}), red);
}

TEST_F(ToastTest, NothingToShowOrToDismissBuildsNoBar) {
    toast()->show();
    toast()->dismiss();
    toast()->barRemove();
    EXPECT_FALSE(hasBar());
}

}  // namespace
}  // namespace qorvex
