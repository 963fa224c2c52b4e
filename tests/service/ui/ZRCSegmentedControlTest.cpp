#include "qorvex/foundation/values/QXValue.h"
#include "service/core/ZRCConfiguration.h"
#include "service/ui/widgets/ZRCSegmentedControl.h"
#include "tests/support/ServiceTest.h"

namespace service {
namespace {

using testing::ElementsAre;
using Style = ZRCSegmentedControlStyle;

constexpr Color buttonColor{43, 45, 48};
constexpr Color lineColor{248, 74, 72};

struct Listener : Ref {
    void valueChanged(Ref* sender) { heard.push_back(kindCast<ZRCSegmentedControl>(sender)->getSelectedIndex()); }

    std::vector<int> heard;
};

class ZRCSegmentedControlTest : public support::ServiceTest {
protected:
    /// Segments of 100 x 40 from (0, 100) on. The last one is a plain title.
    ZRCSegmentedControl* makeControl(Style style = Style::Filled, size_t count = 3) {
        ZRCSegmentedControl::Items items{ZRCSegmentedData::Create()->init("A", nullptr),
                                         ZRCSegmentedData::Create()->init("B", QXValue::Create()->init(9)),
                                         QXValue::Create()->init("C")};
        items.resize(count);
        auto* control = ZRCSegmentedControl::Create()->init({0, 100, 300, 40}, items, {}, style);
        listener->heard.clear();
        control->addTarget(listener, &Listener::valueChanged, QVControlEventValueChanged);
        return control;
    }

    std::vector<Color> segmentColorsAt(float y) { return {pixel({5, y}), pixel({105, y}), pixel({205, y})}; }

    RefPtr<Listener> listener = makeRef<Listener>();
};

TEST_F(ZRCSegmentedControlTest, EveryTapIsReportedAndMovesTheLine) {
    ZRCSegmentedControl* control = show(makeControl());
    tapText("B");
    EXPECT_THAT(segmentColorsAt(103), ElementsAre(buttonColor, lineColor, buttonColor));
    EXPECT_EQ(kindCast<QXValue>(control->getSelectedData()->getObject())->asInt(), 9);

    tapText("B");
    tapText("C");
    EXPECT_FALSE(control->getSelectedData());

    control->setEnabled(false);
    tapText("A");
    EXPECT_THAT(listener->heard, ElementsAre(0, 1, 1, 2));
}

TEST_F(ZRCSegmentedControlTest, StartsOnThePresetSegmentOrElseTheFirst) {
    const struct {
        size_t count;
        int preset;
        std::vector<int> heard;
    } cases[] = {{3, 2, {2}}, {3, 3, {0}}, {3, -5, {0}}, {0, 1, {}}};
    for (const auto& [count, preset, heard] : cases) {
        ZRCSegmentedControl* control = makeControl(Style::Filled, count);
        control->setSelectedIndex(preset);
        EXPECT_FALSE(control->getSelectedData());
        show(control);
        EXPECT_EQ(listener->heard, heard) << preset;
    }
}

TEST_F(ZRCSegmentedControlTest, TheFirstSelectionCanBeKeptQuiet) {
    ZRCSegmentedControl* control = makeControl();
    control->setFirstSendAction(false);
    show(control);
    EXPECT_EQ(control->getSelectedIndex(), 0);
    tapText("C");
    EXPECT_THAT(listener->heard, ElementsAre(2));
}

TEST_F(ZRCSegmentedControlTest, TheLinesColourDependsOnTheStyleAndTheService) {
    const struct {
        Style style;
        ZRCServiceCode code;
        float y;
        Color line;
    } cases[] = {{Style::Underlined, 1007, 101, buttonColor},
                 {Style::Underlined, 300, 101, Color::WHITE},
                 {Style::Filled, 101, 103, {245, 245, 245}}};
    for (const auto& [style, code, y, line] : cases) {
        ZRCConfiguration::Instance()->prepareService(code);
        ZRCSegmentedControl* control = show(makeControl(style));
        EXPECT_THAT(segmentColorsAt(y), ElementsAre(line, testing::Ne(line), testing::Ne(line))) << code;
        control->removeFromParent();
    }
}

}  // namespace
}  // namespace service
