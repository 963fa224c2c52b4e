#include <string>
#include <vector>

#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/overlays/QVMenu.h"
#include "service/core/text/ZRCLocalString.h"
#include "service/ui/cells/ZRCCellButton.h"
#include "service/ui/cells/ZRCCellImage.h"
#include "service/ui/cells/ZRCCellMenu.h"
#include "service/ui/containers/ZRCNavigationBar.h"
#include "service/ui/containers/ZRCRootNavigationController.h"
#include "service/ui/sheets/ZRCDatePickerLayer.h"
#include "service/ui/sheets/ZRCSelectActivityAction.h"
#include "service/ui/tables/ZRCMenuCell.h"
#include "service/ui/tables/ZRCSectionLayer.h"
#include "service/ui/tables/ZRCTableLayer.h"
#include "service/ui/widgets/ZRCButton.h"
#include "service/ui/widgets/ZRCDataEmptyLayer.h"
#include "service/ui/widgets/ZRCIcon.h"
#include "service/ui/widgets/ZRCSegmentedControl.h"
#include "service/ui/widgets/ZRCStepperField.h"
#include "service/ui/widgets/ZRCSwitch.h"
#include "service/ui/widgets/ZRCTextField.h"
#include "tools/drive/Page.h"

namespace drive {
namespace {

using namespace service;

Rect scaled(float x, float y, float width, float height) {
    return {Vec2(x, y) * QXDevice::baseScale, Size(width, height) * QXDevice::baseScale};
}

std::vector<std::string> sampleTitles() {
    return {ZRCLocalString::tag(),      ZRCLocalString::title(),  ZRCLocalString::location(),
            ZRCLocalString::category(), ZRCLocalString::search(), ZRCLocalString::setting()};
}

/// Shows the screen on a themed stack, and gives its layer.
QVLayer& showOnStack(QVLayerController* screen = QVLayerController::Create()) {
    auto* stack = ZRCRootNavigationController::Create()->init(screen);
    screen->setNavigationBarTitle(ZRCLocalString::zentribApp());
    showScreen(stack);
    return *screen->getLayer();
}

void showThemedInputs() {
    QVLayer& sheet = showOnStack();
    const auto addField = [&](float y, ZRCTextFieldType type) {
        ZRCTextField* field = ZRCTextField::Create()->init(scaled(20, y, 280, 30), type);
        field->setText(ZRCLocalString::MESSAGE_input_title());
        sheet.addChild(field);
        return field;
    };
    addField(380, ZRCTextFieldType::Editable);
    addField(340, ZRCTextFieldType::Disabled);
    addField(300, ZRCTextFieldType::Editable)->setLabelMode(true);
    sheet.addChild(ZRCStepperField::Create()->init(scaled(20, 250, 120, 30)));
    sheet.addChild(ZRCSwitch::Create()->init(scaled(170, 250, 80, 30)));
    sheet.addChild(ZRCIcon::Create()->init(scaled(280, 255, 20, 20), ZRCIconType::DisclosureIndicator));

    ZRCSegmentedControl::Items items;
    for (const std::string& title : sampleTitles()) items.emplace_back(QXValue::Create()->init(title));
    items.resize(3);
    const auto addSegments = [&](float y, ZRCSegmentedControlStyle style) {
        sheet.addChild(ZRCSegmentedControl::Create()->init(scaled(0, y, 320, 40), items, {}, style));
    };
    addSegments(180, ZRCSegmentedControlStyle::Filled);
    addSegments(120, ZRCSegmentedControlStyle::Underlined);
}
DRIVE_PAGE("themed-inputs", showThemedInputs);

void showPlaceholders() {
    QVLayer& sheet = showOnStack();
    sheet.addChild(ZRCDataEmptyLayer::Create()->init(ZRCDataEmptyLayerIcon::Link, scaled(0, 200, 320, 200)));
    sheet.addChild(ZRCDataEmptyLayer::Create()->init(ZRCDataEmptyLayerIcon::EmptyBox, ZRCLocalString::MESSAGE_delete(),
                                                     scaled(0, 0, 320, 200)));
}
DRIVE_PAGE("placeholders", showPlaceholders);

void showThemedBars() {
    QVLayerController* second = QVLayerController::Create();
    auto* stack = ZRCRootNavigationController::Create()->init(QVLayerController::Create());
    stack->pushLayerController(second, false);
    second->setNavigationBarTitle(ZRCLocalString::setting());

    const auto addBar = [&](float y, ZRCNavigationBarStyle style) {
        ZRCNavigationBar* bar = ZRCNavigationBar::Create()->init(scaled(0, y, 320, 44), style);
        bar->getTitleLabel()->setText(ZRCLocalString::zentribApp());
        second->getLayer()->addChild(bar);
    };
    addBar(340, ZRCNavigationBarStyle::Home);
    addBar(260, ZRCNavigationBarStyle::Detail);
    showScreen(stack);
}
DRIVE_PAGE("themed-bars", showThemedBars);

void showThemedMenu() {
    QVLayer& sheet = showOnStack();
    QVMenu* menu = QVMenu::Create();
    menu->setContainerOffset({0, sheet.getLayerController()->navigationBarHeight()});
    const auto makeRow = [](QVMenu* owner, QVTableLayer*, long row) {
        ZRCMenuCell* cell = ZRCMenuCell::Create()->init(owner, "");
        cell->getTextLayer()->setText(sampleTitles().at(static_cast<size_t>(row)));
        return cell;
    };
    menu->showInLayer(&sheet, QVMenu::Items(sampleTitles().size()), makeRow,
                      [](QVMenu* owner, long) { owner->dismiss(); });
}
DRIVE_PAGE("themed-menu", showThemedMenu);

void showSelection(ZRCSelectActivityActionStyle style, size_t count) {
    showOnStack();
    ZRCSelectActivityAction::Items items;
    for (const std::string& title : sampleTitles()) {
        items.emplace_back(ZRCSelectActivityActionData::Create()->init(ValueMap{{"title", Value(title)}}));
    }
    items.resize(count);
    auto* sheet = ZRCSelectActivityAction::Create()->init(style, items, [](auto*, auto*) {}, {});
    sheet->setTitle(ZRCLocalString::BUTTON_menu());
    sheet->setDescriptionString(ZRCLocalString::description());
    sheet->setText(ZRCLocalString::MESSAGE_upload());
    sheet->show();
}

void showTableSheet() {
    showSelection(ZRCSelectActivityActionStyle::Table, 6);
}
DRIVE_PAGE("select-sheet", showTableSheet);

void showButtonSheet() {
    showSelection(ZRCSelectActivityActionStyle::Buttons, 3);
}
DRIVE_PAGE("select-sheet-buttons", showButtonSheet);

void showDateSheet() {
    showOnStack();
    ZRCDatePickerLayer* sheet = ZRCDatePickerLayer::Create();
    sheet->setTitle(ZRCLocalString::setting());
    sheet->show();
}
DRIVE_PAGE("date-sheet", showDateSheet);

/// One row of each kind.
class SampleForm : public QVLayerController, public QVTableLayerDataSource, public QVTableLayerDelegate {
    QX_CLASS(SampleForm, QVLayerController)

public:
    void layerDidLoad() override {
        const Size size = getLayerSize();
        ZRCTableLayer* table = ZRCTableLayer::Create()->init({0, 0, size.width, size.height - navigationBarHeight()});
        table->setDataSource(this);
        table->delegate = this;
        getLayer()->addChild(table);
    }

    long tableLayerNumberOfRowsInSection(QVTableLayer*, long) override { return std::ssize(kinds); }
    float tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) override { return 56 * QXDevice::baseScale; }

    QVLayer* tableLayerHeaderLayerForSection(QVTableLayer*, long) override {
        ZRCSectionLayer* header = ZRCSectionLayer::Create()->init(scaled(0, 0, 320, 25));
        header->label->setText(ZRCLocalString::description());
        return header;
    }

    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer*, QXIndexPath* path) override {
        ZRCCell* cell = ZRCCell::Create("", kinds[path->row]);
        cell->setControllerDelegate(this);
        cell->setTitleText(sampleTitles().at(path->row));
        cell->setText(ZRCLocalString::BUTTON_menu());
        if (auto* button = kindCast<ZRCCellButton>(cell)) button->getButton()->setText(ZRCLocalString::BUTTON_add());
        if (auto* image = kindCast<ZRCCellImage>(cell)) {
            image->setImagePicker(true);
            image->setImage("res/app_Icon_256.png");
        }
        if (auto* menu = kindCast<ZRCCellMenu>(cell)) {
            menu->setMenuTitles(
                {QXValue::Create()->init(ZRCLocalString::like()), QXValue::Create()->init(ZRCLocalString::dislike())});
        }
        return cell;
    }

    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override {
        auto* menu = kindCast<ZRCCellMenu>(table->cellForRowAtIndexPath(path));
        if (menu && menu->getChosenIndex() >= 0) menu->setText(menu->getChosenTitle());
    }

private:
    static constexpr ZRCCellType kinds[] = {ZRCCellType::Button, ZRCCellType::TextField,    ZRCCellType::Image,
                                            ZRCCellType::Menu,   ZRCCellType::StepperField, ZRCCellType::Switch};
};

void showFormCells() {
    showOnStack(SampleForm::Create());
}
DRIVE_PAGE("form-cells", showFormCells);

}  // namespace
}  // namespace drive
