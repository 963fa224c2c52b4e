/*
 * Checks that a split controller shares out 320 units of width and holds on to its screens, and
 * that a web controller passes its address on unchanged but opens only links.
 */
#include "qorvex/screens/navigation/QVSplitLayerController.h"
#include "qorvex/screens/navigation/QVWebModalController.h"
#include "tests/qorvex/screens/ScreenTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;

using QVSplitLayerControllerTest = ScreenTest;

TEST_F(QVSplitLayerControllerTest, DividesItsWidthAndKeepsItsScreensAlive) {
    const RefPtr split = QVSplitLayerController::Create()->init(makeScreen("L"), nullptr);
    split->setRightSplitWidth(20);
    split->setRightController(makeScreen("R"));
    // The test keeps no reference to R, so setting the same controller again must not release it
    // on the way.
    split->setRightController(split->getRightController());
    EXPECT_EQ(split->getLeftController()->getLayer()->getFrame(), Rect(0, 0, 300, 480));
    EXPECT_EQ(show(split->getLayer())->getChildrenCount(), 2u);

    // A left width takes over from the right one: R gets 320 - 100 = 220, although the getter
    // still reports 20.
    split->setLeftSplitWidth(100);
    EXPECT_EQ(split->getLeftController()->getLayer()->getFrame(), Rect(0, 0, 100, 480));
    EXPECT_EQ(split->getRightController()->getLayer()->getFrame(), Rect(100, 0, 220, 480));
    EXPECT_EQ(split->getRightSplitWidth(), 20);

    // The replaced screen's layer stays, and its button with it.
    split->setLeftController(QVLayerController::Create());
    EXPECT_THAT(tapAt({50, 200}), ElementsAre("L Tap"));
}

using QVWebModalControllerTest = support::FrameworkTest;

TEST_F(QVWebModalControllerTest, AddressReachesJavaUnchangedAndOnlyLinksAreOpened) {
    auto* page = QVWebModalController::Create()->init(QVWebModalStyle::FullScreen);
    // Neither the empty address nor the file path may turn up in opened().
    for (const char* url : {"", "https://example.org/a?b=1&c=2", "/bin/sh"}) {
        page->setUrl(url);
        page->show();
    }
    EXPECT_EQ(journal().front(), "showWebPage ");
    EXPECT_THAT(opened(), ElementsAre("https://example.org/a?b=1&c=2"));
}

}  // namespace
}  // namespace qorvex
