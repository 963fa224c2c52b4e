#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/files/QXFileManager.h"
#include "qorvex/foundation/values/QXData.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/screens/tables/QVTableLayer.h"
#include "service/core/ZRCConfiguration.h"
#include "service/ui/cells/ZRCCellButton.h"
#include "service/ui/cells/ZRCCellImage.h"
#include "service/ui/cells/ZRCCellMenu.h"
#include "service/ui/cells/ZRCCellStepperField.h"
#include "service/ui/cells/ZRCCellTextField.h"
#include "service/ui/containers/ZRCNavigationController.h"
#include "service/ui/widgets/ZRCButton.h"
#include "service/ui/widgets/ZRCStepperField.h"
#include "service/ui/widgets/ZRCTextField.h"
#include "tests/support/ServiceTest.h"

namespace service {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A form whose only row to be seen is the sixth of its third section, at (0, 200) and 320 x 50.
class ZRCCellTest : public support::ServiceTest,
                    public QVTableLayerDataSource,
                    public QVTableLayerDelegate,
                    public QVTextFieldDelegate {
protected:
    static constexpr Vec2 besideTitle{110, 225};

    void SetUp() override {
        ServiceTest::SetUp();
        screen = QVLayerController::Create();
        stack = ZRCNavigationController::Create()->init(screen);
        show(stack->getLayer());
    }

    ZRCCell* makeCell(ZRCCellType type) {
        cell = ZRCCell::Create("", type);
        cell->setControllerDelegate(screen);
        return cell;
    }

    void showForm() {
        // A cell may well be made in one frame and shown in a later one.
        runFrames();
        table = QVTableLayer::Create()->init({0, 200, 320, 50});
        table->setDataSource(this);
        table->delegate = this;
        screen->getLayer()->addChild(table);
        runFrames();
    }

    void removeRow() {
        hasRows = false;
        table->reloadData();
    }

    ZRCCellMenu* showMenuCell() {
        ZRCCellMenu* menuCell = makeCell(ZRCCellType::Menu)->cellMenu();
        menuCell->setMenuTitles({QXValue::Create()->init("One"), QXValue::Create()->init(2)});
        showForm();
        return menuCell;
    }

    void tapControl() {
        touch.tap(besideTitle);
        advance(0.3);
    }

    void supplyPhoto() {
        Image image;
        image.initWithPixels(std::vector<uint8_t>{255, 0, 0, 255}, 1, 1);
        image.saveToFile(dataDirectory() / "photo.png");
        supplyFile(dataDirectory() / "photo.png");
    }

    long numberOfSectionsInTableLayer(QVTableLayer*) override { return 3; }
    long tableLayerNumberOfRowsInSection(QVTableLayer*, long section) override {
        return hasRows && section == 2 ? 6 : 0;
    }
    float tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath* path) override {
        return path->row == 5 ? 50 : 0;
    }
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer*, QXIndexPath* path) override {
        return path->row == 5 ? cell.get() : nullptr;
    }
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer*, QXIndexPath* path) override {
        selections.push_back(std::to_string(path->section) + "," + std::to_string(path->row));
    }
    bool textFieldDidChangeInputText(QVTextField* field, const std::string& text) override {
        typed = kindCast<QXValue>(field->getUserObject())->asString() + "=" + text;
        return true;
    }

    RefPtr<ZRCNavigationController> stack;
    QVLayerController* screen = nullptr;
    QVTableLayer* table = nullptr;
    RefPtr<ZRCCell> cell;
    bool hasRows = true;
    std::vector<std::string> selections;
    std::string typed;
};

TEST_F(ZRCCellTest, TheFactoryMakesEachKindAndOnlyTwoShowAText) {
    const struct {
        int type;
        const char* className;
        bool showsText;
    } cases[] = {{0, "ZRCCell", false},
                 {10001, "ZRCCellButton", false},
                 {10002, "ZRCCellImage", false},
                 {10003, "ZRCCellTextField", true},
                 {10004, "ZRCCellStepperField", false},
                 {10005, "ZRCCellSwitch", false},
                 {10006, "ZRCCellMenu", true}};
    for (const auto& [type, className, showsText] : cases) {
        SCOPED_TRACE(type);
        makeCell(ZRCCellType{type});
        cell->setTitleText("Title");
        cell->setText("Text");
        cell->setUserObject(QXValue::Create());
        showForm();
        EXPECT_EQ(cell->className(), className);
        EXPECT_EQ(cell->getCellKind(), ZRCCellType{type});
        EXPECT_TRUE(shows("Title"));
        EXPECT_EQ(shows("Text"), showsText);
        EXPECT_EQ(cell->getText(), "");
        EXPECT_FALSE(cell->getUserObject());
        table->removeFromParent();
    }
}

TEST_F(ZRCCellTest, ControlsFollowTheTitleColumnOrKeepToTheRight) {
    const auto laidOut = [](ZRCCellType type) {
        ZRCCell* made = ZRCCell::Create("cell", type);
        made->setFrame({0, 0, 400, 50});
        made->layoutSublayers();
        return made;
    };
    for (const auto& [mode, start] : {std::pair{ZRCScreenMode::Phone, 100.0f}, {ZRCScreenMode::Wide, 170.0f}}) {
        ZRCConfiguration::Instance()->setScreenMode(mode);
        EXPECT_EQ(laidOut(ZRCCellType::Menu)->cellMenu()->getButton()->getFrame(), Rect(start, 25, 80, 30));
        EXPECT_EQ(laidOut(ZRCCellType::TextField)->cellTextField()->getTextField()->getFrame(),
                  Rect(start, 10, 200, 30));
        EXPECT_EQ(laidOut(ZRCCellType::Button)->cellButton()->getButton()->getFrame(), Rect(380, 25, 80, 30));
        EXPECT_EQ(laidOut(ZRCCellType::StepperField)->cellStepperField()->getStepperField()->getFrame(),
                  Rect(270, 10, 120, 30));
    }
}

TEST_F(ZRCCellTest, TheFieldAndTheStepperCarryTheRowsUserObject) {
    makeCell(ZRCCellType::TextField)->cellTextField()->setDelegate(this);
    cell->setUserObject(QXValue::Create()->init("name"));
    showForm();
    tapControl();
    type("Jo");
    EXPECT_EQ(typed, "name=Jo");
    table->removeFromParent();

    const ZRCStepperField* stepper = makeCell(ZRCCellType::StepperField)->cellStepperField()->getStepperField();
    cell->setUserObject(QXValue::Create());
    showForm();
    touch.tap({290, 225});
    EXPECT_EQ(stepper->getValue(), 2);
    EXPECT_TRUE(stepper->getUserObject());
}

TEST_F(ZRCCellTest, APickSelectsTheRowAndLeavesItsJpeg) {
    ZRCCellImage* imageCell = makeCell(ZRCCellType::Image)->cellImage();
    imageCell->setImagePicker(true);
    showForm();
    EXPECT_FALSE(imageCell->getSelectImageData());

    supplyPhoto();
    touch.tap(besideTitle);
    ASSERT_TRUE(runUntil([&] { return imageCell->getSelectImage(); }));
    EXPECT_THAT(selections, ElementsAre("2,5"));
    EXPECT_EQ(pixel(besideTitle), (Color{255, 0, 0}));

    const std::string path =
        QXFileManager::Instance()->pathForDirectory(QXFileManager::Directory::ExternalStorage) + "/tmp_cell_2_5.jpg";
    EXPECT_EQ(imageCell->getSelectImageCachePath(), path);
    ASSERT_TRUE(imageCell->getSelectImageData());
    EXPECT_EQ(imageCell->getSelectImageData()->view(), FileUtils::getInstance()->readFile(path).value_or("unread"));
}

TEST_F(ZRCCellTest, TheAlbumOpensOnlyForAPickingRowThatIsShown) {
    ZRCCellImage* imageCell = makeCell(ZRCCellType::Image)->cellImage();
    imageCell->onImagePicker();
    showForm();
    tapControl();
    EXPECT_THAT(journal(), testing::Not(testing::Contains(testing::StartsWith("pickFromAlbum"))));
}

TEST_F(ZRCCellTest, APickForAParkedRowIsKeptButNotReported) {
    ZRCCellImage* imageCell = makeCell(ZRCCellType::Image)->cellImage();
    showForm();
    supplyPhoto();
    imageCell->onImagePicker();
    removeRow();
    ASSERT_TRUE(runUntil([&] { return imageCell->getSelectImage(); }));
    EXPECT_THAT(selections, IsEmpty());
}

TEST_F(ZRCCellTest, AMenuChoiceComesFromTheTitlesThatTheMenuOpenedWith) {
    ZRCCellMenu* menuCell = showMenuCell();
    tapControl();
    menuCell->setMenuTitles({});

    // The second row, under the bar.
    touch.tap({160, 480 - 44 - 66});
    touch.tap({160, 480 - 44 - 66});
    advance(0.4);
    EXPECT_EQ(menuCell->getChosenIndex(), 1);
    EXPECT_EQ(menuCell->getChosenTitle(), "2");
    EXPECT_THAT(selections, ElementsAre("2,5"));
    EXPECT_FALSE(shows("One"));
}

TEST_F(ZRCCellTest, AMenuTogglesAndNeedsAScreen) {
    ZRCCellMenu* menuCell = showMenuCell();
    for (const bool isOpen : {true, false}) {
        menuCell->onMenu();
        advance(0.4);
        EXPECT_EQ(shows("One"), isOpen);
    }
    menuCell->setControllerDelegate(nullptr);
    tapControl();
    EXPECT_FALSE(shows("One"));
}

TEST_F(ZRCCellTest, AMenuThatOutlivesItsCellJustCloses) {
    const WeakRef menuCell(showMenuCell());
    tapControl();
    removeRow();
    cell = nullptr;
    runFrames();
    ASSERT_TRUE(menuCell.expired());

    tapText("One");
    advance(0.4);
    EXPECT_THAT(selections, IsEmpty());
    EXPECT_FALSE(shows("One"));
}

}  // namespace
}  // namespace service
