/*
 * Throws seeded random navigation moves at a stack inside a drawer, then checks that the screens
 * left over can still be used and closed. For each seed, play makes the moves, findTheWayHome
 * closes presented screens, drawer and stack while checking them, and takeDown releases the rest,
 * in that order. While playing, a screen's appearance calls may make further moves, so makeMove
 * can run inside itself. The trace names the seed of a failing round.
 */
#include <algorithm>
#include <random>

#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/screens/navigation/QVRevealSideLayerController.h"
#include "tests/qorvex/screens/ScreenTest.h"

namespace qorvex {
namespace {

constexpr unsigned seedCount = 300;
constexpr int movesPerSeed = 40;
constexpr QVRevealSideDirection sides[] = {QVRevealSideDirectionLeft, QVRevealSideDirectionRight,
                                           QVRevealSideDirectionTop, QVRevealSideDirectionBottom};

/// A stack in a drawer, as in the app. Any screen that is alive may make any move at any time: in the middle of other
/// moves' animations, and from inside their appearance calls.
class RandomNavigationTest : public ScreenTest {
protected:
    void play(unsigned seed) {
        // Seeded before the first stack is built, since enlist already draws a number for each
        // controller.
        random_.seed(seed);
        drawer_ = QVRevealSideLayerController::Create()->init(newStack());
        show(drawer_->getLayer());

        playing_ = true;
        for (int move = 0; move < movesPerSeed; ++move) {
            makeMove();
            // Half the time no frame runs, so the next move starts right on top of this one;
            // otherwise 0 to 11 frames pass, which can leave an animation partway.
            runFrames(oneIn(2) ? 0 : below(12));
        }
        // Turned off before the last second runs, so that appearance calls during the settling
        // start no new moves.
        playing_ = false;
        advance(1);
    }

    /// As a user would: through each presented screen and the drawer, and then back along the stack.
    void findTheWayHome() {
        const QVLayer* window = QVApplication::Instance()->keyWindow();
        for (int attempt = 0; window->getChildrenCount() > 0; ++attempt) {
            ASSERT_LT(attempt, movesPerSeed) << "a presented screen does not go away";
            const Node::Children& layers = window->getChildren();
            // Later children are drawn in front, so the search for the visible one goes from the
            // back of the list. Whatever lies beneath it must be hidden, hence the count of
            // exactly one further down.
            const auto front = std::find_if(layers.rbegin(), layers.rend(), std::mem_fn(&Node::isVisible));
            ASSERT_NE(front, layers.rend()) << "every presented screen is hidden";
            const auto* layer = static_cast<QVLayer*>(front->get());
            ASSERT_NO_FATAL_FAILURE(expectInPlace(layer->getLayerController()));
            QVLayerController* screen = frontScreenOf(layer->getLayerController());
            ASSERT_EQ(std::ranges::count_if(layers, std::mem_fn(&Node::isVisible)), 1);
            screen->dismissLayerController();
            advance(0.6);
        }

        ASSERT_FALSE(drawer_->isAnimationInProgress());
        if (const auto* side = drawer_->controllerForSide(drawer_->getSideDirectionOpened())) {
            ASSERT_TRUE(side->isLayerLoaded());
        }
        drawer_->popLayerController(false);
        ASSERT_EQ(drawer_->getLayer()->getChildrenCount(), 1u);

        auto* stack = kindCast<QVNavigationController>(drawer_->getCenterController());
        // Checks before it pops, so the root screen is tapped as well; the loop ends when a pop
        // returns null.
        do {
            ASSERT_NO_FATAL_FAILURE(expectInPlace(stack));
            ASSERT_EQ(tapAt({160, 200}), Calls{stack->getTopLayerController()->getTitle() + " Tap"});
        } while (stack->popLayerController(false));
    }

    void takeDown() {
        drawer_->setRootViewController(nullptr);
        for (const auto side : sides) drawer_->unloadLayerControllerForSide(side);
        std::exchange(drawer_, nullptr)->getLayer()->removeFromParent();
        runFrames(2);
        EXPECT_EQ(anyController(), nullptr);
    }

private:
    // Gives 0 to bound - 1. The bound must not be 0, which is why anyController tests for an empty
    // list before it draws.
    int below(size_t bound) { return static_cast<int>(random_() % bound); }
    bool oneIn(size_t count) { return below(count) == 0; }

    QVLayerController* enlist(QVLayerController* controller) {
        controller->setModalTransitionStyle(QVModalTransitionStyle{below(3)});
        // Held weakly, so the list keeps no controller alive and takeDown can find one that is
        // still held elsewhere.
        controllers_.emplace_back(controller);
        return controller;
    }

    QVLayerController* newScreen() {
        const std::string name = std::to_string(++screenCount_);
        auto* screen = autoreleased(new Screen(name, calls));
        screen->setTitle(name);
        screen->onCall = [this](const std::string&) {
            if (playing_ && oneIn(20)) makeMove();
        };
        return enlist(screen);
    }

    QVLayerController* newStack() { return enlist(QVNavigationController::Create()->init(newScreen())); }

    RefPtr<QVLayerController> anyController() {
        std::erase_if(controllers_, [](const auto& controller) { return controller.expired(); });
        return controllers_.empty() ? nullptr : controllers_[below(controllers_.size())].lock();
    }

    void makeMove() {
        // The move may release the very screen that makes it, so actor and stack hold references
        // of their own until it is over. A screen outside a stack works on the one in the drawer's
        // centre.
        const RefPtr<QVLayerController> actor = oneIn(12) ? drawer_.get() : anyController().get();
        RefPtr stack = actor->getNavigationController();
        if (!stack) stack = kindCast<QVNavigationController>(drawer_->getCenterController());
        const bool animated = !oneIn(3);

        // Of 14 equal draws, pushes take three and single pops two. A new centre, which replaces
        // the whole stack, comes once in 14 * 4 = 56 moves on average.
        switch (below(14)) {
        case 0:
        case 1:
        case 2: return stack->pushLayerController(newScreen(), animated);
        case 3:
        case 4: return void(stack->popLayerController(animated));
        case 5: return void(stack->popToRootLayerController(animated));
        case 6: return stack->setLayerControllers(oneIn(2) ? newScreen() : stack->getTopLayerController(), animated);
        case 7: return actor->presentLayerController(oneIn(3) ? newStack() : newScreen(), animated);
        case 8:
        case 9: return actor->dismissLayerControllerAnimated(animated);
        case 10: return openDrawer(animated);
        case 11: return drawer_->popLayerController(animated);
        case 12: return oneIn(4) ? drawer_->popLayerControllerWithNewCenterController(newStack(), animated) : void();
        default: return tapSomewhere();
        }
    }

    void openDrawer(bool animated) {
        const auto side = sides[below(std::size(sides))];
        const bool force = oneIn(2);
        drawer_->pushLayerController(newScreen(), side, animated, force);
    }

    /// The back button, or the centre while it is displaced to the right.
    void tapSomewhere() {
        // A touch can set off an appearance call that makes another move; this keeps that move
        // from pressing again while the first touch is still down.
        if (std::exchange(touching_, true)) return;
        touch.down(oneIn(2) ? Vec2(20, 456) : Vec2(300, 200));
        touch.up();
        touching_ = false;
    }

    static QVLayerController* frontScreenOf(QVLayerController* controller) {
        const auto* stack = kindCast<QVNavigationController>(controller);
        return stack ? stack->getTopLayerController() : controller;
    }

    // A fatal check leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well. Comparing the world rectangle catches a screen left partway through a slide.
    static void expectInPlace(QVLayerController* controller) {
        ASSERT_NE(controller, nullptr);
        const QVLayer* layer = frontScreenOf(controller)->getLayer();
        ASSERT_TRUE(layer->isOnScreen());
        ASSERT_EQ(layer->getNodeToWorldTransform().apply(layer->getBounds()), Rect(0, 0, 320, 480));
        if (isKindOf<QVNavigationController>(controller)) {
            ASSERT_EQ(controller->getLayer()->getChildrenCount(), 2u);
        }
    }

    std::mt19937 random_;
    RefPtr<QVRevealSideLayerController> drawer_;
    std::vector<WeakRef<QVLayerController>> controllers_;
    int screenCount_ = 0;
    bool playing_ = false;
    bool touching_ = false;
};

TEST_F(RandomNavigationTest, NoSequenceLeavesABlankScreenADeadScreenOrALeak) {
    size_t liveObjects = 0;
    for (unsigned seed = 1; seed <= seedCount; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        play(seed);
        ASSERT_NO_FATAL_FAILURE(findTheWayHome());
        takeDown();

        // The first round also makes the singletons.
        if (seed == 1) liveObjects = Ref::liveCount();
        // Round 1 compares the count with itself; from round 2 on, an object that a round leaves
        // behind makes it differ.
        ASSERT_EQ(Ref::liveCount(), liveObjects);
    }
}

}  // namespace
}  // namespace qorvex
