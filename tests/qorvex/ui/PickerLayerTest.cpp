/*
 * Scrolls, taps and selects on a picker and checks which rows it reports and where its wheels come
 * to rest. The fixture is both data source and delegate: it supplies ten rows for wheel 0 and none
 * for wheel 1, and collects selections and clicks in separate lists. The clock has to be advanced
 * after a touch, because a wheel reports its row once it has settled.
 */
#include <gmock/gmock.h>

#include "platform/engine/scene/GradientLayer.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/pickers/QVPickerLayer.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;

/// A wheel of ten rows beside an empty one.
class PickerLayerTest : public support::FrameworkTest, public QVPickerLayerDataSource, public QVPickerLayerDelegate {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        picker = QVPickerLayer::Create()->init({0, 0, 320, 200});
        picker->setDataSource(this);
        picker->setDelegate(this);
        show(picker);
    }

    long numberOfComponentsInPickerLayer(QVPickerLayer*) override { return 2; }
    float pickerLayerWidthForComponent(QVPickerLayer*, long) override { return 160; }
    long pickerLayerNumberOfRowsInComponent(QVPickerLayer*, long component) override { return component ? 0 : 10; }
    QVLayer* pickerLayerLayerForComponentInRect(QVPickerLayer*, long, const Rect&) override {
        return QVLayer::Create();
    }
    void pickerLayerSetDataForLayerRowInComponent(QVPickerLayer*, QVLayer*, long, long) override {}
    void pickerLayerDidSelectRowInComponent(QVPickerLayer*, long row, long) override { selected.push_back(row); }
    void pickerLayerDidClickRowInComponent(QVPickerLayer*, long row, long) override { clicked.push_back(row); }

    QVPickerLayer* picker = nullptr;
    std::vector<long> selected;
    std::vector<long> clicked;
};

TEST_F(PickerLayerTest, ReleasedAtRestItSnapsToTheNearestRow) {
    QVTableLayer* wheel = picker->tableLayerForComponent(0);
    // Row r rests at (r - 9) * 40, so -130 is row 5.75 and snaps to 6, at -120. The tap is 60
    // above the middle, one and a half rows, and so hits row 4.
    wheel->setContainerOffset({0, -130});
    touch.tap({80, 160});
    advance(2);
    EXPECT_THAT(selected, ElementsAre(6));
    EXPECT_THAT(clicked, ElementsAre(4));
    EXPECT_EQ(wheel->getContainerOffset().y, -120);
    EXPECT_EQ(picker->selectedRowInComponent(0), 6);
}

TEST_F(PickerLayerTest, NeverReportsARowThatDoesNotExist) {
    picker->selectRowInComponent(9, 0, false);
    // Pulls the last row past its end. It is reported again once the wheel has settled, hence the
    // second 9, while the empty wheel reports nothing.
    touch.drag({80, 10}, {80, 400});
    touch.drag({240, 10}, {240, 190});
    advance(3);
    for (const long component : {-1, 2}) {
        picker->selectRowInComponent(3, component, false);
        EXPECT_EQ(picker->selectedRowInComponent(component), 0);
    }
    EXPECT_THAT(selected, ElementsAre(9, 9));
}

TEST_F(PickerLayerTest, AWheelThatLeftTheSceneSpinningComesBackOnItsSelectedRow) {
    picker->selectRowInComponent(2, 0, false);
    touch.drag({80, 40}, {80, 130});
    runFrames(2);
    // The member is a plain pointer, so the picker needs an owner while it is out of the scene.
    const RefPtr held(picker);
    picker->removeFromParent();
    show(picker);
    advance(2);
    EXPECT_THAT(selected, ElementsAre(2));
    EXPECT_EQ(picker->tableLayerForComponent(0)->getContainerOffset().y, -280);
}

TEST_F(PickerLayerTest, RowsAreFortyDesignUnitsRoundedHalfAwayFromZero) {
    const struct {
        float scale;
        int rowHeight;
    } cases[] = {{1, 40}, {1.5f, 60}, {1.3f, 52}, {1.5625f, 63}};
    for (const auto& [scale, rowHeight] : cases) {
        // The scale is global and is put back to 1 after the loop, so that later tests do not
        // inherit it. The last case is a tie: 40 * 1.5625 = 62.5 becomes 63.
        QXDevice::baseScale = scale;
        EXPECT_EQ(QVPickerLayer::Create()->getRowHeight(), rowHeight) << scale;
    }
    QXDevice::baseScale = 1;
}

TEST_F(PickerLayerTest, ShadesCoverTheBandsAboveAndBelowTheMiddleRow) {
    std::vector<Rect> bands;
    for (Node* child : picker->getChildren()) {
        if (dynamic_cast<GradientLayer*>(child)) bands.push_back(child->getBoundingBox());
    }
    // The middle row takes 80 to 120 of the 200 units. The upper band comes first among the
    // children and starts one unit higher, at 121.
    EXPECT_THAT(bands, ElementsAre(Rect(0, 121, 320, 80), Rect(0, 0, 320, 80)));
}

TEST_F(PickerLayerTest, SelectingBringsTheRowIntoTheMiddleAndReportsItEveryTime) {
    // Row 0 is selected twice in a row, and the second time must be reported too although the
    // wheel does not move.
    const struct {
        long row;
        float offset;
    } cases[] = {{9, 0}, {0, -360}, {0, -360}, {4, -200}};
    for (const auto& [row, offset] : cases) {
        picker->selectRowInComponent(row, 0, false);
        EXPECT_EQ(picker->tableLayerForComponent(0)->getContainerOffset().y, offset) << row;
    }
    EXPECT_THAT(selected, ElementsAre(9, 0, 0, 4));
    EXPECT_EQ(picker->selectedRowInComponent(1), 0);
}

}  // namespace
}  // namespace qorvex
