/*
 * Opens menus over a 320 by 480 layer and checks the panel's size and place, and which row a tap
 * reports. Panels hang from the container offset, measured down from the top, while positions
 * count up from the bottom, so row 0 has the highest y.
 */
#include "qorvex/foundation/values/QXNull.h"
#include "qorvex/ui/overlays/QVMenu.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

class MenuTest : public support::FrameworkTest {
protected:
    QVMenu* openMenu(size_t rows, QVMenu::SelectHandler handler) {
        auto* menu = QVMenu::Create();
        menu->setRowHeight(48);
        menu->setContainerOffset({0, 44});
        menu->showInLayer(
            show(QVLayer::Create()->init({0, 0, 320, 480})), QVMenu::Items(rows, QXNull::null()),
            [](QVMenu*, QVTableLayer*, long) { return QVTableLayerCell::Create()->init("row"); }, std::move(handler));
        advance(1);
        return menu;
    }
};

TEST_F(MenuTest, TheHandlerGetsTheRowAndMayRemoveTheMenu) {
    long chosen = -1;
    const WeakRef menu(openMenu(8, [&chosen](QVMenu* sender, long row) {
        sender->removeFromParent();
        chosen = row;
    }));
    // Eight rows of 48 are 384 high and hang from 480 - 44 = 436, so the panel starts at 436 - 384
    // = 52. Two and a half rows below its top is the middle of row 2.
    EXPECT_EQ(menu.lock()->getContainerLayer()->getPositionY(), 52);
    touch.tap({100, 436 - 2.5 * 48});
    EXPECT_EQ(chosen, 2);
    EXPECT_TRUE(menu.expired());
}

TEST_F(MenuTest, ALongMenuEndsAtTheBottomAndScrollsToItsLastRow) {
    long chosen = -1;
    auto* menu = openMenu(10, [&chosen](QVMenu*, long row) { chosen = row; });
    EXPECT_EQ(menu->getContainerLayer()->getFrame(), Rect(0, 0, 320, 436));
    // Ten rows need 480, which is 44 more than the panel has, so a drag of 200 is more than enough
    // to bring row 9 to the bottom.
    touch.drag({100, 100}, {100, 300});
    touch.tap({100, 10});
    EXPECT_EQ(chosen, 9);
}

TEST_F(MenuTest, ThePanelIsAsTallAsItsRowsOrTheRoomBelowTheOffset) {
    // Rows are 40 high here: 3 * 40 = 120, and a header of 30 makes 150, while 20 * 40 = 800 is
    // cut to 480. The content size is expected to be cut in the same way.
    const struct {
        size_t rows;
        float offset;
        float headerHeight;
        float height;
    } cases[] = {{3, 0, 0, 120}, {20, 0, 0, 480}, {12, 44, 0, 436}, {13, 44, 0, 436}, {3, 0, 30, 150}};
    for (const auto& [rows, offset, headerHeight, height] : cases) {
        auto* menu = QVMenu::Create();
        menu->setContainerOffset({0, offset});
        if (headerHeight > 0) menu->getTableLayer()->setTableHeaderLayer(QVLayer::Create()->init({0, 0, 320, 30}));
        menu->showInLayer(show(QVLayer::Create()->init({0, 0, 320, 480})), QVMenu::Items(rows, QXNull::null()),
                          [](QVMenu*, QVTableLayer*, long) { return QVTableLayerCell::Create()->init("row"); }, {});
        advance(1);
        EXPECT_EQ(menu->getContainerLayer()->getFrame(), Rect(0, 480 - height - offset, 320, height)) << rows;
        EXPECT_EQ(menu->getTableLayer()->getContentSize(), Size(320, height)) << rows;
        menu->getParent()->removeFromParent();
    }
}

}  // namespace
}  // namespace qorvex
