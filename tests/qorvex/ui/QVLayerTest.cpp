/*
 * Checks a layer's hooks, sizing, hiding, touch handling, delayed calls and clipping. Probes made
 * by one fixture write to the same list, so a test can compare the order in which several of them
 * were reached. Taking the list empties it, and callsOfTap does so before it taps, so that only
 * calls caused by the tap are returned. The clipping tests read rendered pixels instead and need a
 * frame to run first.
 */
#include <gmock/gmock.h>

#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/ui/QVLayer.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Color red{255, 0, 0};

/// Notes its hooks, and the touches inside it, in a list that several probes may share.
class Probe : public QVLayer {
    QX_CLASS(Probe, QVLayer)

public:
    std::vector<std::string>* calls = nullptr;

    // The hooks below do not call the base class, so a probe records them but the base class's own
    // work in them is left out.
    void layerDidAdd() override { calls->push_back("didAdd"); }
    void setNeedsLayout() override { calls->push_back("layout"); }
    void setNeedsDisplay(bool) override { calls->push_back("display"); }
    void resizeSublayers(Size old) override { calls->push_back("resize from " + testing::PrintToString(old.width)); }
    void note(Node* node) { calls->push_back(node->getName()); }

    bool onTouchBegan(Touch* touch) override {
        if (!isTouchInside(touch)) return false;
        note(this);
        return true;
    }
};

class LayerTest : public support::FrameworkTest {
protected:
    RefPtr<Probe> makeProbe(const Rect& frame, const std::string& name = "") {
        auto probe = makeRef<Probe>();
        // Set before init, because the hooks write through this pointer without testing it.
        probe->calls = &calls_;
        probe->init(frame);
        probe->setName(name);
        probe->setTouchMode(Layer::TouchMode::OneByOne);
        return probe;
    }

    std::vector<std::string> takeCalls() { return std::exchange(calls_, {}); }

    std::vector<std::string> callsOfTap(Vec2 point) {
        takeCalls();
        touch.tap(point);
        return takeCalls();
    }

    static QVLayer* makeClip(const Rect& frame) {
        QVLayer* layer = QVLayer::Create()->init(frame);
        layer->setClipsToBounds(true);
        return layer;
    }

    static Node* makeOverhangingRed() {
        // Large enough to cover the stage from the places used here, so the red that shows is what
        // the clips let through.
        Node* fill = ColorLayer::create(red, {2000, 2000});
        fill->setPosition(-1000, -1000);
        return fill;
    }

    std::vector<std::string> calls_;
};

TEST_F(LayerTest, BuildsOnceAndLaysOutAtEveryEntryAndLaterResize) {
    const auto probe = makeProbe({0, 0, 10, 10});
    probe->firstEnterCallback = [this] { calls_.push_back("callback"); };
    probe->setContentSize({20, 20});
    EXPECT_THAT(takeCalls(), IsEmpty());

    show(probe.get());
    EXPECT_THAT(takeCalls(), ElementsAre("didAdd", "callback", "layout", "display"));
    probe->removeFromParent();
    show(probe.get());
    EXPECT_THAT(takeCalls(), ElementsAre("layout", "display"));

    // Setting the size it already has calls nothing; the three calls come from the change to 30
    // alone.
    probe->setContentSize({20, 20});
    probe->setContentSize({30, 30});
    EXPECT_THAT(takeCalls(), ElementsAre("layout", "display", "resize from 20"));
}

TEST_F(LayerTest, AutoresizingMasksAreComparedWhole) {
    // 18 is 16 + 2 and fills both directions, but 10, which also contains the 2, changes nothing:
    // a mask counts only as a whole value.
    const struct {
        uint64_t mask;
        Size size;
    } cases[] = {{18, {200, 300}}, {16, {10, 300}}, {2, {200, 20}}, {10, {10, 20}}, {0, {10, 20}}};
    QVLayer* parent = show(QVLayer::Create()->init({0, 0, 200, 300}));
    for (const auto& [mask, size] : cases) {
        QVLayer* child = QVLayer::Create()->init({0, 0, 10, 20});
        child->setAutoresizingMask(static_cast<QVAutoresizing>(mask));
        parent->addChild(child);
        EXPECT_EQ(child->getContentSize(), size) << mask;
    }
}

TEST_F(LayerTest, HidingParksTheLayerAndShowingReturnsItToTheLastWholePosition) {
    QVLayer* layer = QVLayer::Create()->init({30, 40, 10, 10});
    // Hiding sends x to 2^31 and leaves y alone. Showing brings back x = 30 from the frame, not
    // the 70 set in between, and y stays 50.
    layer->setPosition(70, 50);
    layer->setHidden(true);
    EXPECT_EQ(layer->getPosition(), Vec2(2147483648.0f, 50));
    layer->setHidden(false);
    EXPECT_EQ(layer->getPosition(), Vec2(30, 50));
}

TEST_F(LayerTest, UISpaceCountsFromTheParentsTop) {
    QVLayer* parent = QVLayer::Create()->init({0, 0, 100, 500});
    QVLayer* child = QVLayer::Create()->init({5, 100, 10, 10});
    child->setUISpace(true);
    parent->addChild(child);
    // 500 - 100 = 400; the child's own height is not taken off as well.
    EXPECT_EQ(child->convertToWorldSpace(Vec2::ZERO), Vec2(5, 400));
    EXPECT_EQ(child->getDescription(), "<QVLayer : uiSpace 1 : {{5.000000, 100.000000},{10.000000, 10.000000}}>");
}

TEST_F(LayerTest, AnAnchorShiftsTheTouchAreaAndNoParentLeavesNone) {
    const auto probe = makeProbe({100, 100, 40, 20}, "hit");
    // Centred on (100, 100), the 40 by 20 area runs from 80 to 120 across and from 90 to 110
    // upwards. The point (130, 115) would hit without the shift.
    probe->setAnchorPoint({0.5f, 0.5f});
    probe->setTouchEnabled(true);
    EXPECT_THAT(callsOfTap({100, 100}), IsEmpty());

    show(probe.get());
    const struct {
        Vec2 point;
        size_t hits;
    } cases[] = {{{81, 91}, 1}, {{119, 109}, 1}, {{79, 100}, 0}, {{130, 115}, 0}};
    for (const auto& [point, hits] : cases) EXPECT_EQ(callsOfTap(point).size(), hits) << point;
}

TEST_F(LayerTest, DepthOrdersListenersFromTheirNextRegistrationOn) {
    const auto first = makeProbe({0, 0, 100, 100}, "first");
    const auto second = makeProbe({0, 0, 100, 100}, "second");
    for (Probe* probe : {first, second}) {
        show(probe)->setTouchEnabled(true);
        probe->setTouchEnabled(true);
    }
    // The new depth has no effect yet: first still gets the tap and swallows it. Once the swallow
    // setting changes, second comes ahead of first and lets the touch through to it.
    second->setTouchDepth(2);
    EXPECT_THAT(callsOfTap({50, 50}), ElementsAre("first"));

    second->setSwallowsTouches(false);
    EXPECT_THAT(callsOfTap({50, 50}), ElementsAre("second", "first"));

    first->setTouchEnabled(false);
    first->setTouchEnabled(false);
    EXPECT_THAT(callsOfTap({50, 50}), ElementsAre("second"));
}

TEST_F(LayerTest, ADelayedCallComesOnTimeUnlessTheLayerIsRemoved) {
    const auto probe = makeProbe({}, "called");
    show(probe.get());
    takeCalls();
    probe->performSelector(&Probe::note, probe, 0.5f);
    probe->performSelector(&Probe::note, probe, 1);
    advance(0.4);
    EXPECT_THAT(takeCalls(), IsEmpty());
    advance(0.2);
    EXPECT_THAT(takeCalls(), ElementsAre("called"));

    // Removal drops the call that was due after 1 second, and showing the probe again does not
    // bring it back.
    probe->removeFromParent();
    show(probe.get());
    takeCalls();
    advance(2);
    EXPECT_THAT(takeCalls(), IsEmpty());
}

TEST_F(LayerTest, ClipsToOnePointAroundTheFrameAndOnlyItsOwnSubtree) {
    show(makeClip({10, 20, 100, 50}))->addChild(makeOverhangingRed());
    show(ColorLayer::create(red, {10, 10}))->setPosition(200, 40);
    runFrames();

    const std::vector<Color> row = pixels({0, 45, 320, 1});
    // The clip runs from 10 to 110 and lets one more unit through on each side; the second patch,
    // a sibling, is not cut.
    for (size_t x = 0; x < row.size(); ++x) EXPECT_EQ(row[x] == red, (x >= 9 && x < 111) || (x >= 200 && x < 210)) << x;
}

TEST_F(LayerTest, NestedClipsIntersectAndThenRestoreTheOuterOne) {
    QVLayer* outer = show(makeClip({100, 100, 100, 100}));
    // The outer clip passes 99 to 201. The first inner frame starts at 180 and so shows 179 to
    // 201; the second ends at 60 and shows nothing. The last patch, 50 to 110, is cut by the outer
    // clip alone.
    for (const Rect& frame : {Rect(80, 0, 100, 100), Rect(-90, 0, 50, 100)}) {
        QVLayer* inner = makeClip(frame);
        inner->addChild(makeOverhangingRed());
        outer->addChild(inner);
    }
    Node* after = ColorLayer::create(red, {60, 100});
    after->setPosition(-50, 0);
    outer->addChild(after);
    runFrames();

    const std::vector<Color> row = pixels({0, 150, 320, 1});
    for (size_t x = 0; x < row.size(); ++x)
        EXPECT_EQ(row[x] == red, (x >= 99 && x < 110) || (x >= 179 && x < 201)) << x;
}

}  // namespace
}  // namespace qorvex
