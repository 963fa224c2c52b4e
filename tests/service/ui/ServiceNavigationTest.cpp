/*
 * Drives a navigation stack with taps, the back key and simulated time, and judges it by its
 * number of screens and by pixels. showStack() builds and shows the stack that the tests then act
 * on through the fixture's member. The bar tests use makeBar(), either inside such a stack or
 * shown alone.
 */
#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/ui/controls/QVButton.h"
#include "service/core/ZRCConfiguration.h"
#include "service/ui/containers/ZRCNavigationBar.h"
#include "service/ui/containers/ZRCRootNavigationController.h"
#include "tests/support/ServiceTest.h"

namespace service {
namespace {

constexpr Color navigationColor{248, 74, 72};
constexpr Vec2 onBar{300, 460};
// The middle of a 44 point square at the bar's left end: 436 + 22 = 458.
constexpr Vec2 leftItem{22, 458};

class ServiceNavigationTest : public support::ServiceTest {
protected:
    // The root screen counts, so showStack(2) pushes one more.
    void showStack(int screens, QVNavigationBar* bar = nullptr) {
        stack = ZRCRootNavigationController::Create()->init(QVLayerController::Create());
        if (bar) stack->setNavigationBar(bar);
        show(stack->getLayer());
        while (screenCount() < screens) stack->pushLayerController(QVLayerController::Create(), false);
    }

    static ZRCNavigationBar* makeBar(ZRCNavigationBarStyle style) {
        return ZRCNavigationBar::Create()->init({0, 436, 320, 44}, style);
    }

    int screenCount() const { return static_cast<int>(stack->getLayerControllers()->count()); }

    RefPtr<ZRCRootNavigationController> stack;
};

TEST_F(ServiceNavigationTest, TheStackIsThemedAndItsBackButtonPops) {
    showStack(2);
    EXPECT_EQ(pixel(onBar), navigationColor);
    // One point below the bar, whose lower edge is at 436, lies its border line.
    EXPECT_EQ(pixel({300, 435}), (Color{45, 58, 76}));
    EXPECT_EQ(pixel({300, 5}), (Color{51, 73, 93}));
    touch.tap(leftItem);
    EXPECT_EQ(screenCount(), 1);
}

TEST_F(ServiceNavigationTest, BackPopsOnceAfterAMomentAndThenAsksToQuit) {
    showStack(3);
    back();
    // The second press falls into the delay of the first and must not pop another screen.
    back();
    EXPECT_EQ(screenCount(), 3);
    advance(0.1);
    EXPECT_EQ(screenCount(), 2);
    // Another key must change nothing, however long the wait.
    stack->onKeyReleased(KeyCode::None, {});
    advance(1);
    EXPECT_EQ(screenCount(), 2);

    back();
    advance(1);
    // Just the root is left now, so the key asks to quit instead of popping.
    back();
    advance(0.2);
    ASSERT_TRUE(runUntil([&] { return dialog().has_value(); }));
    EXPECT_EQ(dialog()->message, "앱을 종료 하시겠습니까?");
}

TEST_F(ServiceNavigationTest, ADestroyedStackHearsNoMoreOfTheKey) {
    showStack(1);
    // Leaves a press waiting while the stack is destroyed. With one screen it would end in the
    // quit dialog, so a late callback would show.
    back();
    // The scene holds the layer, so it has to go before the last reference is dropped.
    stack->getLayer()->removeFromParent();
    const WeakRef gone(stack);
    stack = nullptr;
    ASSERT_TRUE(gone.expired());
    back();
    advance(0.5);
    EXPECT_FALSE(dialog());
}

TEST_F(ServiceNavigationTest, TheHomeButtonPopsOnlyForAStackedDelegate) {
    ZRCNavigationBar* bar = makeBar(ZRCNavigationBarStyle::Home);
    showStack(2, bar);
    EXPECT_FALSE(bar->getBackButton()->isVisible());

    const RefPtr unstacked = QVLayerController::Create();
    // No delegate, an object that is no layer controller, and a controller outside any stack: none
    // of them may pop.
    for (Ref* delegate : std::initializer_list<Ref*>{nullptr, bar, unstacked}) {
        bar->setDismissDelegate(delegate);
        touch.tap(leftItem);
        EXPECT_EQ(screenCount(), 2);
    }
    bar->setDismissDelegate(stack->getTopLayerController());
    touch.tap(leftItem);
    EXPECT_EQ(screenCount(), 1);
}

TEST_F(ServiceNavigationTest, ABarHasOneBackground) {
    show(makeBar(ZRCNavigationBarStyle::Detail));
    EXPECT_EQ(pixel(onBar), (Color{95, 144, 176}));

    ZRCNavigationBar* bar = makeBar(ZRCNavigationBarStyle::Normal);
    // Held here so that its parent can still be asked for after the bar lets go of it.
    const RefPtr first = ColorLayer::create({1, 2, 3});
    bar->setBackgroundLayer(first);
    show(bar);
    EXPECT_EQ(pixel(onBar), (Color{1, 2, 3}));

    bar->setBackgroundLayer(ColorLayer::create({4, 5, 6}));
    EXPECT_FALSE(first->getParent());
    // The new layer was created without a size and is stretched to the bar.
    EXPECT_EQ(bar->getBackgroundLayer()->getContentSize(), Size(320, 44));
    EXPECT_EQ(pixel(onBar), (Color{4, 5, 6}));
}

TEST_F(ServiceNavigationTest, TheConfigurationCanTurnTheBackAnimationOff) {
    EXPECT_TRUE(ZRCNavigationBar::Create()->isBackAnimated());
    // The key states the opposite of the getter: true here means not animated.
    ZRCConfiguration::Instance()->setValue("zrc.config.navigation.bar.back.animated.off", Value(true));
    EXPECT_FALSE(ZRCNavigationBar::Create()->isBackAnimated());
}

}  // namespace
}  // namespace service
