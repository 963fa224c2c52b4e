/*
 * Sends touches through the view and checks which listeners hear them, in what order and how each
 * claim ends. Listeners made by listen write their name and phase to a log, and tap sends one
 * began and one ended and returns what was logged, so a test compares whole sequences. The
 * dispatcher belongs to the director, not to the fixture, so the fixture records every listener it
 * adds and takes them out again at the end.
 */
#include <climits>

#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/TouchListener.h"
#include "platform/engine/input/TouchSetListener.h"
#include "platform/engine/scene/Layer.h"
#include "tests/platform/engine/BareFrameTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class EventDispatcherTest : public BareFrameTest {
protected:
    enum class Answer { Refuses, Claims, Swallows };

    ~EventDispatcherTest() override {
        // The handlers capture the fixture, so none may stay registered once it is gone. Removing
        // a listener that a test has already removed does nothing.
        for (EventListener* listener : listeners) dispatcher.removeListener(listener);
    }

    TouchListener* listen(const std::string& name, int priority, Answer answer) {
        auto* listener = TouchListener::create();
        // Swallowing is set for a refusing listener too: it has no effect unless the listener also
        // claims the touch.
        listener->setSwallowsTouches(answer != Answer::Claims);
        listener->onTouchBegan = [this, name, answer](Touch*) {
            log.push_back(name + " began");
            return answer != Answer::Refuses;
        };
        listener->onTouchEnded = logs(name + " ended");
        listener->onTouchCancelled = logs(name + " cancelled");
        add(listener, priority);
        return listener;
    }

    void add(EventListener* listener, int priority) {
        // This reference keeps a listener alive after the dispatcher lets go of it, so a test can
        // remove it and add it again.
        listeners.emplace_back(listener);
        dispatcher.addListener(listener, priority);
    }

    std::vector<std::string> tap() {
        view.handleTouch(TouchPhase::Began, {10, 10});
        view.handleTouch(TouchPhase::Ended, {10, 10});
        return takeLog();
    }

    EventDispatcher& dispatcher = *director.getEventDispatcher();
    View& view = *director.getView();
    std::vector<RefPtr<EventListener>> listeners;
};

TEST_F(EventDispatcherTest, OffersATouchByPriorityUntilItIsSwallowed) {
    auto* all = TouchSetListener::create();
    all->onTouchesEnded = logs("all ended");
    // Even with the lowest number and added first, a set listener hears what is left after the
    // single-touch listeners. It gets nothing in the first tap, where "c" swallows the touch, and
    // comes after "a ended" in the second.
    add(all, INT_MIN);
    listen("d", INT_MAX, Answer::Refuses);
    listen("b", 0, Answer::Refuses);
    TouchListener* swallower = listen("c", 0, Answer::Swallows);
    listen("a", INT_MIN, Answer::Claims);
    // Equal priorities go by arrival, so "b" comes before "c". "d" is never offered the touch, and
    // "b", which refused, hears no end.
    EXPECT_THAT(tap(), ElementsAre("a began", "b began", "c began", "a ended", "c ended"));

    dispatcher.removeListener(swallower);
    dispatcher.removeListener(swallower);
    dispatcher.removeListener(nullptr);
    EXPECT_THAT(tap(), ElementsAre("a began", "b began", "d began", "a ended", "all ended"));
}

TEST_F(EventDispatcherTest, CoversComeBeforeEveryPriorityAndTheNewestFirst) {
    const auto cover = [&](const std::string& name, Answer answer) {
        TouchListener* listener = listen(name, INT_MAX, answer);
        // listen has registered it as an ordinary listener, which has to be undone before it
        // becomes a cover.
        dispatcher.removeListener(listener);
        dispatcher.addCover(listener);
        return listener;
    };
    listen("first", INT_MIN, Answer::Claims);
    TouchListener* lower = cover("lower cover", Answer::Swallows);
    TouchListener* upper = cover("upper cover", Answer::Refuses);
    // Neither a later listener nor one of the same extreme priority gets ahead of a cover.
    listen("later", INT_MIN, Answer::Claims);
    EXPECT_THAT(tap(), ElementsAre("upper cover began", "lower cover began", "lower cover ended"));

    dispatcher.removeListener(lower);
    EXPECT_THAT(tap(), ElementsAre("upper cover began", "first began", "later began", "first ended", "later ended"));
    // A cover added again as a listener is one.
    dispatcher.removeListener(upper);
    dispatcher.addListener(upper, 0);
    EXPECT_THAT(tap(), ElementsAre("first began", "later began", "upper cover began", "first ended", "later ended"));
}

TEST_F(EventDispatcherTest, ListenersMayChangeDuringAnEvent) {
    TouchListener* running = listen("running", 1, Answer::Claims);
    TouchListener* removed = listen("removed", 2, Answer::Claims);
    // This replaces the logging handler, so "running" leaves no "began" in the log. It claims the
    // touch but is already removed, so it gets no end either; "added" has to wait for the next
    // touch.
    running->onTouchBegan = [&](Touch*) {
        dispatcher.removeListener(running);
        dispatcher.removeListener(removed);
        listen("added", 3, Answer::Claims);
        return true;
    };
    EXPECT_THAT(tap(), IsEmpty());
    EXPECT_THAT(tap(), ElementsAre("added began", "added ended"));
}

TEST_F(EventDispatcherTest, EveryClaimGetsOneEndWhenACallbackCancelsTheTouch) {
    listen("first", 1, Answer::Claims);
    listen("opener", 2, Answer::Claims)->onTouchBegan = [&](Touch*) {
        // The touch is cancelled while it is still being offered. "first" has claimed it and is
        // cancelled at once; "opener" claims it only by returning true afterwards and still gets
        // its cancel. "behind" is never offered it, and the tap's own end reaches nobody.
        view.cancelTouches();
        return true;
    };
    listen("behind", 3, Answer::Claims);
    EXPECT_THAT(tap(), ElementsAre("first began", "first cancelled", "opener cancelled"));
}

TEST_F(EventDispatcherTest, LocationsAreInDesignPoints) {
    // Twice as many pixels as points, and 20 points cropped at the top and at the bottom.
    view.setDesignResolutionSize({160, 280}, ResolutionPolicy::NoBorder);
    RefPtr<Touch> touch;
    listen("", 1, Answer::Claims)->onTouchMoved = [&](Touch* moved) { touch = moved; };
    view.handleTouch(TouchPhase::Began, {20, 0});
    view.handleTouch(TouchPhase::Moved, {40, 60});
    ASSERT_TRUE(touch);
    // The pixel (40, 60) is halved to (20, 30), and the 20 cropped points make it (20, 50),
    // counted from the top.
    EXPECT_EQ(touch->getLocationInView(), Vec2(20, 50));
    // Counted from the bottom of the 280 points, 280 - 50 = 230. The touch began at (10, 260) in
    // the same terms, which gives the delta (10, -30).
    EXPECT_EQ(touch->getLocation(), Vec2(20, 230));
    EXPECT_EQ(touch->getDelta(), Vec2(10, -30));
}

TEST_F(EventDispatcherTest, ALayerOutlivesTheHandlerThatRemovesItAndThenHearsNothing) {
    struct Popup : Layer {
        Popup() { addTouchListener(TouchMode::OneByOne, 0, true); }
        bool onTouchBegan(Touch*) override {
            removeFromParent();
            // Reads a member after the removal, so the layer has to live until its handler
            // returns. The result is true, which claims the touch and keeps it from "behind".
            return getParent() == nullptr;
        }
    };
    show(createNode<Popup>());
    runFrames();
    listen("behind", 1, Answer::Refuses);
    EXPECT_THAT(tap(), IsEmpty());
    EXPECT_THAT(tap(), ElementsAre("behind began"));
}

}  // namespace
}  // namespace engine
