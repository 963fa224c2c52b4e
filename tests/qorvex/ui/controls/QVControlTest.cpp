/*
 * Checks the event dispatch that controls share, first on a bare control and then on five concrete
 * kinds put through the same tests. A target records the tag of each sender that reaches it, so
 * the order and number of its calls can be read afterwards. The parameterized fixture builds one
 * control inside a parent layer, and one short drag serves as the probe for whether the control
 * takes touches at all.
 */
#include <gmock/gmock.h>

#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/controls/QVControl.h"
#include "qorvex/ui/controls/QVSegmentedControl.h"
#include "qorvex/ui/controls/QVSlider.h"
#include "qorvex/ui/controls/QVStepperField.h"
#include "qorvex/ui/controls/QVSwitch.h"
#include "qorvex/ui/overlays/QVActivityAction.h"
#include "tests/support/EventLog.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

enum class Tag { Start = 3, Reset = 4 };

/// Its object base is not its first, as a screen's may not be.
class Target : public QVActivityActionDelegate, public QXObject {
public:
    void noteTag(Ref* sender) { tags.push_back(tagOf<Tag>(sender)); }
    // Runs while the sender is dispatching, so the sender's list of targets grows during the pass
    // over it.
    void registerAgain(Ref* sender) { kindCast<QVControl>(sender)->addTarget(this, &Target::noteTag); }
    void removeSender(Ref* sender) { kindCast<QVControl>(sender)->removeFromParent(); }

    std::vector<Tag> tags;
};

using ControlTest = support::FrameworkTest;

TEST_F(ControlTest, SendsBitByBitWithoutDeduplicationRemovalOrHighBits) {
    support::EventLog log;
    Target target;
    QVControl* control = log.listenTo(QVControl::Create());
    control->setTag(Tag::Reset);
    control->sendActionsForControlEvents(QVControlEventValueChanged | QVControlEventTouchUpInside |
                                         QVControlEventTouchDown);
    // The events travel as one mask and go out from the lowest bit up, whatever order they were
    // named in.
    EXPECT_THAT(log.take(), ElementsAre(1, 64, 4096));

    control->addTarget(&target, &Target::noteTag);
    control->addTarget(&target, &Target::noteTag, QVControlEventTouchUpInside | QVControlEventEditingChanged);
    // Both registrations outlast this call, even with all bits set: the last check still counts
    // two calls for one event. Sending EditingChanged reaches nobody, although the second
    // registration names it.
    control->removeTargetActionForControlEvents(&target, static_cast<QVControl::Action>(&Target::noteTag), ~0ul);
    control->sendActionsForControlEvents(QVControlEventTouchDown | QVControlEventEditingChanged);
    EXPECT_THAT(target.tags, IsEmpty());
    control->sendActionsForControlEvents(QVControlEventTouchUpInside);
    EXPECT_THAT(target.tags, ElementsAre(Tag::Reset, Tag::Reset));
}

TEST_F(ControlTest, ATargetAddedDuringAnEventWaitsForTheNext) {
    Target target;
    QVControl* control = QVControl::Create();
    control->setTag(Tag::Start);
    control->addTarget(&target, &Target::registerAgain);
    control->sendActionsForControlEvents(QVControlEventTouchUpInside);
    EXPECT_THAT(target.tags, IsEmpty());
    control->sendActionsForControlEvents(QVControlEventTouchUpInside);
    // Once, not twice: the second pass registers the action again, and that new entry has to wait
    // in its turn.
    EXPECT_THAT(target.tags, ElementsAre(Tag::Start));
}

constexpr Rect frame(100, 100, 120, 30);

struct Kind {
    const char* name;
    // A plain function pointer, so that the table holds no control: SetUp calls it once the
    // framework is running, and each test gets a fresh one.
    QVControl* (*make)();
};

const Kind kinds[] = {
    {"Button", []() -> QVControl* { return QVButton::Create()->init(frame); }},
    {"Switch", []() -> QVControl* { return QVSwitch::Create()->init(frame); }},
    {"Slider", []() -> QVControl* { return QVSlider::Create()->init(frame); }},
    {"Stepper", []() -> QVControl* { return QVStepperField::Create()->init(frame); }},
    {"Segments",
     []() -> QVControl* {
         return QVSegmentedControl::Create()->init(frame, {QXValue::Create(), QXValue::Create()});
     }},
};

class EveryControlTest : public support::FrameworkTest, public testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        parent_ = show(QVLayer::Create()->init({0, 0, 320, 480}));
        control_ = GetParam().make();
        parent_->addChild(control_);
        log_.listenTo(control_);
        runFrames();
    }

    /// A short drag that every kind answers.
    support::EventLog::Events poke() {
        touch.drag({115, 115}, {117, 115}, 0.05);
        return log_.take();
    }

    support::EventLog log_;
    // Holds the layer, and through it the control, alive after the layer leaves the screen.
    RefPtr<QVLayer> parent_;
    // Not an owner. It dangles once a target has removed the control from its parent.
    QVControl* control_ = nullptr;
};

TEST_P(EveryControlTest, TakesNoTouchUnlessItIsOnScreen) {
    parent_->setVisible(false);
    EXPECT_THAT(poke(), IsEmpty());
    parent_->setVisible(true);
    EXPECT_THAT(poke(), Not(IsEmpty()));
    parent_->removeFromParent();
    EXPECT_THAT(poke(), IsEmpty());
}

TEST_P(EveryControlTest, TakesNoTouchUnderASheetOrTheBusyOverlay) {
    QVActivityAction* sheet = QVActivityAction::Create();
    // The sheet has to stay up through the poke until it is removed by hand.
    sheet->setAutoDismiss(false);
    sheet->show();
    EXPECT_THAT(poke(), IsEmpty());
    sheet->removeFromParent();

    QVApplication::Instance()->showIndicator();
    EXPECT_THAT(poke(), IsEmpty());
    QVApplication::Instance()->hideIndicator();
    advance(0.5);
    EXPECT_THAT(poke(), Not(IsEmpty()));
}

TEST_P(EveryControlTest, MayBeDestroyedByItsTarget) {
    Target target;
    // The mask covers both 64, which a button sends, and 4096, which the others send. The removing
    // action comes first, so the second one still has to run, and read the sender's tag, after the
    // control has left its parent. The control must therefore live until the pass ends and be gone
    // afterwards.
    control_->addTarget(&target, &Target::removeSender, QVControlEventTouchUpInside | QVControlEventValueChanged);
    control_->addTarget(&target, &Target::noteTag, QVControlEventTouchUpInside | QVControlEventValueChanged);
    const WeakRef control(control_);
    poke();
    advance(0.5);
    EXPECT_EQ(target.tags.size(), 1u);
    EXPECT_TRUE(control.expired());
}

INSTANTIATE_TEST_SUITE_P(, EveryControlTest, testing::ValuesIn(kinds),
                         [](const auto& kind) { return kind.param.name; });

}  // namespace
}  // namespace qorvex
