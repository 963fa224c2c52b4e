/*
 * Checks how a segmented control's selection, its sliding thumb and its events keep step. The
 * selection and its event come at once, while the thumb takes some frames to arrive, so tests that
 * look at the thumb let time pass first. The control is 320 wide with its middle at y = 120, where
 * the touches land. Each letter of a string becomes one segment.
 */
#include <gmock/gmock.h>

#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/ui/controls/QVSegmentedControl.h"
#include "qorvex/ui/controls/QVSegmentedData.h"
#include "qorvex/ui/controls/QVSegmentedThumb.h"
#include "qorvex/ui/text/QVText.h"
#include "tests/qorvex/ui/TestImages.h"
#include "tests/support/EventLog.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SegmentedControlTest : public support::FrameworkTest {
protected:
    static QVSegmentedControl::Titles titles(std::string_view letters) {
        QVSegmentedControl::Titles result;
        for (const char letter : letters) result.emplace_back(QXValue::Create()->init(std::string(1, letter)));
        return result;
    }

    QVSegmentedControl* make(std::string_view letters, QVSegmentedControlType type = QVSegmentedControlTypeSkinned) {
        return log_.listenTo(QVSegmentedControl::Create()->init({0, 100, 320, 40}, titles(letters), type));
    }

    QVSegmentedControl* add(std::string_view letters, QVSegmentedControlType type = QVSegmentedControlTypeSkinned) {
        // Lets any movement finish and throws away what showing the control sent, so that a test
        // reads just the events it causes.
        QVSegmentedControl* control = show(make(letters, type));
        advance(0.5);
        log_.take();
        return control;
    }

    support::EventLog log_;
};

TEST_F(SegmentedControlTest, ATapSelectsAtOnceAndTheThumbSlidesThere) {
    QVSegmentedControl* control = add("ABC");
    QVSegmentedThumb* thumb = control->getThumb();
    touch.tap({250, 120});
    EXPECT_THAT(log_.take(), ElementsAre(4096));
    EXPECT_EQ(control->getSelectedTitle(), "C");
    // The thumb has barely left the first segment and is drawn at 204 of 255, or 80 percent, while
    // it travels. Its arrival below sends no second event.
    EXPECT_LT(thumb->getPositionX(), 100);
    EXPECT_EQ(thumb->getOpacity(), 204);

    advance(0.4);
    EXPECT_EQ(thumb->getFrame(), Rect(218, 2, 104, 35));
    EXPECT_EQ(thumb->getTextLayer()->getText(), "C");
    EXPECT_EQ(pixel({230, 120}), (Color{248, 74, 72}));
    EXPECT_THAT(log_.take(), IsEmpty());
}

TEST_F(SegmentedControlTest, ReportsAnEarlySelectionAgainAtEveryEntry) {
    // A strong reference is needed because the control is taken off its parent and shown again.
    const RefPtr control = make("ABC");
    control->setSelectedIndex(2);
    show(control.get());
    EXPECT_EQ(control->getThumb()->getPositionX(), 218);
    control->removeFromParent();
    show(control.get());
    // One for the selection made before it was shown and one for each of the two entries. The
    // thumb stands at 218 on entry, with no slide to wait for.
    EXPECT_THAT(log_.take(), ElementsAre(4096, 4096, 4096));
}

TEST_F(SegmentedControlTest, TheReleaseDecidesADragAndATapOnTheThumbTogglesOnlyTwoSegments) {
    const struct {
        const char* letters;
        float from;
        float to;
        size_t selected;
    } cases[] = {
        {"ABC", 50, 170, 1}, {"ABC", 50, 319, 2}, {"ABC", 50, 50, 0}, {"AB", 50, 50, 1}, {"AB", 50, 60, 0},
    };
    for (const auto& [letters, from, to, selected] : cases) {
        QVSegmentedControl* control = add(letters);
        from == to ? touch.tap({from, 120}) : touch.drag({from, 120}, {to, 120});
        EXPECT_EQ(control->getSelectedIndex(), selected) << letters << " " << to;
        EXPECT_THAT(log_.take(), ElementsAre(4096));
        control->removeFromParent();
    }
}

TEST_F(SegmentedControlTest, CrossFadesTheTitleOfADraggedThumb) {
    QVSegmentedControl* control = add("ABCD");
    control->setCrossFadeLabelsOnDrag(true);
    const QVText* title = control->getThumb()->getTextLayer();
    const struct {
        float x;
        const char* text;
        int opacity;
    } cases[] = {{60, "A", 191}, {80, "B", 127}, {120, "B", 255}};
    touch.down({40, 120});
    for (const auto& [x, text, opacity] : cases) {
        touch.move({x, 120});
        EXPECT_EQ(title->getText(), text) << x;
        EXPECT_EQ(title->getOpacity(), opacity) << x;
    }

    // Left of the first segment's middle there is no neighbour to fade to, so the title stays
    // opaque.
    control->getThumb()->setCenter({10, 20});
    control->updateTitles();
    EXPECT_EQ(title->getOpacity(), 255);
}

TEST_F(SegmentedControlTest, AnImmediateSelectionOverridesASlide) {
    QVSegmentedControl* control = add("ABC", QVSegmentedControlTypeUnderline);
    control->setSelectedIndex(2);
    control->setSelectedIndex(1, false, false);
    advance(0.5);
    EXPECT_EQ(control->getThumb()->getPositionX(), 110);
    // The three titles, then the thumb's own copy of the selected one. The slide towards C must
    // not go on after the jump to B.
    EXPECT_THAT(texts(), ElementsAre("A", "B", "C", "B"));
}

TEST_F(SegmentedControlTest, KeepsItsBackgroundImagesAndTakesThemAndAFontBeforeItIsBuilt) {
    const RefPtr control = make("AB", QVSegmentedControlTypeUnderline);
    QVSegmentedThumb* thumb = control->getThumb();
    thumb->setFont(QXFont::Create());
    control->setBackgroundImage(solidImage(red));
    // Weak references show that the control and its thumb own their images: running frames drops
    // temporary owners, and the images must remain.
    const WeakRef image(control->getBackgroundImage());
    thumb->setBackgroundImage(solidImage(green));
    const WeakRef thumbImage(thumb->getBackgroundImage());
    runFrames();
    EXPECT_FALSE(image.expired());
    EXPECT_FALSE(thumbImage.expired());
}

TEST_F(SegmentedControlTest, CopesWithAnIndexPastTheTitlesAndWithNoTitles) {
    QVSegmentedControl* control = add("ABC");
    control->setSelectedIndex(2);
    log_.take();
    control->setSelectedIndex(3);
    // The largest size_t, so a check that adds one to the index would wrap to 0.
    control->setSelectedIndex(static_cast<size_t>(-1));
    EXPECT_EQ(control->getSelectedIndex(), 2u);
    EXPECT_THAT(log_.take(), IsEmpty());

    control->setTitlesArray({});
    // With no segments, neither a drag nor a toggle may look up a title.
    touch.drag({250, 120}, {50, 120});
    control->toggle();
    advance(0.5);
    EXPECT_EQ(control->getSelectedTitle(), "");
    EXPECT_THAT(texts(), IsEmpty());

    QVSegmentedData* data = QVSegmentedData::Create()->init("Data", nullptr);
    control->setTitlesArray({data, QXValue::Create()->init(7)});
    // The first new item is selected, although index 2 was before the titles were emptied. A plain
    // value has a title but no data, hence the null below.
    EXPECT_EQ(control->getSelectedData(), data);
    control->setSelectedIndex(1);
    EXPECT_EQ(control->getSelectedData(), nullptr);
    EXPECT_EQ(control->getSelectedTitle(), "7");
}

}  // namespace
}  // namespace qorvex
