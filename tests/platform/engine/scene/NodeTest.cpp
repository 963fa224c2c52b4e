/*
 * Builds small node trees and checks entering, drawing, geometry, clean-up and the cascade of
 * colour. Probe nodes call a hook when they enter or draw, and the fixture's hooks write names to
 * a log, so order and omissions can be read from one list. Tests that draw add their nodes to the
 * running scene and let frames pass, while the geometry and colour tests work on trees that are in
 * no scene.
 */
#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/engine/actions/Delay.h"
#include "platform/engine/base/WeakRef.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Node.h"
#include "tests/platform/engine/BareFrameTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Probe : Node {
    void onEnter() override {
        // The base call lets the children enter first, so a parent's hook runs after those of its
        // children.
        Node::onEnter();
        if (didEnter) didEnter();
    }
    void draw(Renderer&, const Transform&) override {
        if (didDraw) didDraw();
    }

    std::function<void()> didEnter;
    std::function<void()> didDraw;
};

class NodeTest : public BareFrameTest {
protected:
    Probe* entering(const std::string& name) {
        auto* probe = createNode<Probe>();
        probe->didEnter = logs(name);
        return probe;
    }

    Probe* drawing(const std::string& name, Vec2 position = {}) {
        auto* probe = createNode<Probe>();
        probe->setPosition(position);
        // Gives the probe an area, by which it can be judged to be on or off the screen.
        probe->setContentSize({20, 20});
        probe->didDraw = logs(name);
        return probe;
    }

    std::vector<std::string> drawn() {
        runFrames();
        return takeLog();
    }
};

TEST_F(NodeTest, EveryNodeEntersOnceThoughHooksChangeTheTree) {
    Probe* parent = entering("parent");
    auto* first = createNode<Probe>();
    Probe* doomed = entering("doomed");
    // "first" and the parent are already running here, so children added to them enter at once and
    // must not enter again when the parent's walk goes on. "doomed" is removed before its turn and
    // never enters.
    first->didEnter = [&] {
        first->addChild(entering("own child"));
        parent->addChild(entering("sibling"));
        doomed->removeFromParent();
        log.push_back("first");
    };
    parent->addChild(first);
    parent->addChild(doomed);
    parent->addChild(entering("last"));

    show(parent);
    EXPECT_THAT(log, ElementsAre("own child", "sibling", "first", "last", "parent"));
    EXPECT_FALSE(doomed->isRunning());
}

TEST_F(NodeTest, DrawsByZOrderAndThenByArrival) {
    Probe* parent = show(drawing("parent"));
    Probe* early = drawing("early");
    parent->addChild(drawing("top"), INT_MAX, 7);
    parent->addChild(early, 0, 7);
    parent->addChild(drawing("late"));
    parent->addChild(drawing("bottom"), INT_MIN);
    // "top" has the same tag and was added earlier, but the child with the lower z-order is found.
    EXPECT_EQ(parent->getChildByTag(7), early);
    // The search covers direct children, not grandchildren.
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    // A child with a negative z-order is drawn before its parent.
    EXPECT_THAT(drawn(), ElementsAre("bottom", "parent", "early", "late", "top"));

    // Reordering to the same z-order still counts as a new arrival, which puts "early" behind
    // "late".
    parent->reorderChild(early, 0);
    EXPECT_THAT(drawn(), ElementsAre("bottom", "parent", "late", "early", "top"));
}

TEST_F(NodeTest, SkipsWhatIsOffScreenUntilSomethingBringsItBack) {
    Node* group = show(Node::create());
    group->setPosition(2000, 0);
    Node* inner = Node::create();
    Probe* leaf = drawing("leaf");
    group->addChild(inner);
    inner->addChild(leaf);
    // A position at the far end of the float range must count as off screen and not overflow into
    // view.
    inner->addChild(drawing("parked", {0x1p31f, FLT_MAX}));
    Probe* endless = drawing("endless");
    // Infinity times the empty size is not a number, and such bounds must not count as visible in
    // any of the steps.
    endless->setScale(INFINITY);
    endless->setContentSize({});
    inner->addChild(endless);
    EXPECT_THAT(drawn(), IsEmpty());

    const struct {
        const char* change;
        std::function<void()> apply;
        bool isSeen;
    } steps[] = {
        {"leaf moved in", [&] { leaf->setPosition(-1900, 100); }, true},
        {"hidden and moved out", [&] { inner->setVisible(false), leaf->setPosition(1900, -100); }, false},
        {"turned while hidden", [&] { inner->setRotation(180); }, false},
        {"shown", [&] { inner->setVisible(true); }, true},
        {"scaled out", [&] { inner->setScale(0.5f); }, false},
        {"grown",
         [&] {
             // Turned round, the leaf grows to the left: 2000 points at half scale reach from 1050
             // down to 50.
             leaf->setContentSize({2000, 20});
         },
         true},
        {"anchored away",
         [&] {
             // With its right edge as the anchor, the leaf covers 1050 to 2050 instead. Moving the
             // group by -1900 then brings it to -850 to 150, in view again.
             leaf->setAnchorPoint({1, 0});
         },
         false},
        {"group moved in", [&] { group->setPosition(100, 0); }, true},
    };
    for (const auto& [change, apply, isSeen] : steps) {
        apply();
        EXPECT_EQ(drawn(), isSeen ? std::vector<std::string>{"leaf"} : std::vector<std::string>{}) << change;
    }
}

TEST_F(NodeTest, AnchorPlacesANodeButOnlyPivotsALayer) {
    Node* node = Node::create();
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(320, 480));
    for (Node* each : std::initializer_list<Node*>{node, layer}) {
        each->setAnchorPoint({0.5f, 0.5f});
        each->setContentSize({40, 20});
        each->setPosition(100, 100);
    }
    EXPECT_EQ(node->getBoundingBox(), Rect(80, 90, 40, 20));
    // The layer's lower left corner stays at its position, where the node is shifted by half its
    // size.
    EXPECT_EQ(layer->getBoundingBox(), Rect(100, 100, 40, 20));

    layer->setScale(2);
    // The scale pivots on the centre (120, 110), so the box grows by 20 to each side and by 10
    // above and below.
    EXPECT_EQ(layer->getBoundingBox(), Rect(80, 90, 80, 40));
    layer->setPosition(0x1p31f, FLT_MAX);
    // Floats of this magnitude are 256 apart, so a size taken as the difference of two corners
    // would lose the 80.
    EXPECT_EQ(layer->getBoundingBox().size, Size(80, 40));
}

TEST_F(NodeTest, ConvertsPointsThroughAClockwiseTurnWithoutAScene) {
    Node* root = Node::create();
    Node* child = Node::create();
    root->addChild(child);
    root->setPosition(100, 100);
    root->setRotation(90);
    child->setScale(2);
    // The scale makes (0, 10) into (0, 20), and the clockwise quarter turn points that to the
    // right: (20, 0) from the root's (100, 100).
    EXPECT_LT(child->convertToWorldSpace({0, 10}).distanceTo({120, 100}), 1e-4);
    EXPECT_LT(child->convertToNodeSpace({100, 80}).distanceTo({10, 0}), 1e-4);

    child->setScale(0);
    // A scale of zero has no inverse, so the result merely must not land near the node's origin.
    EXPECT_FALSE(Rect(-10, -10, 20, 20).contains(child->convertToNodeSpace({100, 100})));
}

TEST_F(NodeTest, OnlyRemovalWithCleanUpStopsTheSubtreesWork) {
    // Held here, so that the subtree survives being out of the scene.
    const RefPtr<Node> parent = show(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    child->schedule("tick", logs("tick"));
    child->runAction(Delay::create(9));

    // Without clean-up the schedule and the action are kept but rest, and they resume when the
    // parent is back in the scene.
    parent->removeFromParentAndCleanUp(false);
    runFrames();
    EXPECT_THAT(log, IsEmpty());
    scene->addChild(parent);
    runFrames();
    EXPECT_THAT(log, ElementsAre("tick"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);

    parent->removeFromParent();
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, ADyingNodeLetsGoOfItsChildrenAndItsWork) {
    const RefPtr<Node> child = Node::create();
    Node* parent = Node::create();
    const WeakRef<Action> action = Delay::create(1);
    parent->addChild(child);
    parent->runAction(action.lock());
    // Nothing holds the parent, so it is gone after these frames. The child outlives it and must
    // not keep a pointer to it.
    runFrames(2);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_TRUE(action.expired());
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyOnRequest) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(51);
    parent->setColor({255, 0, 0});
    EXPECT_EQ(child->getDisplayedColor(), Color::WHITE);
    parent->setCascadesOpacity(true);
    // The cascade is switched on after the opacity was set and still applies it; the colour stays
    // white until it is asked for as well.
    EXPECT_EQ(child->getDisplayedColor(), Color::WHITE.withAlpha(51));
    parent->setCascadesColor(true);
    EXPECT_EQ(child->getDisplayedColor(), (Color{255, 0, 0, 51}));
}

}  // namespace
}  // namespace engine
