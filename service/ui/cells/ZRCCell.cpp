/*
 * Builds the table cells of the service screens and gives them a shared layout: a title on the
 * left and a control after it. `Create` picks the class for a cell type, and the `cell…` accessors
 * cast back to that class. Layout sets the title's frame, from which `controlStart` derives where
 * a control begins. Selections go from the cell to the delegate of its table.
 */
#include "service/ui/cells/ZRCCell.h"

#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/QVLayerController.h"
#include "qorvex/screens/tables/QVTableLayer.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/ZRCGlobal.h"
#include "service/ui/cells/ZRCCellButton.h"
#include "service/ui/cells/ZRCCellImage.h"
#include "service/ui/cells/ZRCCellMenu.h"
#include "service/ui/cells/ZRCCellStepperField.h"
#include "service/ui/cells/ZRCCellSwitch.h"
#include "service/ui/cells/ZRCCellTextField.h"

namespace service {

namespace {

constexpr float phoneTitleWidth = 90;
constexpr float wideTitleWidth = 160;
constexpr float controlGap = 10;
constexpr float controlHeight = 30;

float titleWidthFor(ZRCScreenMode mode) {
    switch (mode) {
    case ZRCScreenMode::Phone: return phoneTitleWidth;
    case ZRCScreenMode::Wide: return wideTitleWidth;
    }
    // The switch has no default, so a compiler can warn when a mode is added; this line serves
    // only values outside the enumeration.
    return 0;
}

ZRCCell* makeCell(ZRCCellType type) {
    switch (type) {
    case ZRCCellType::Button: return ZRCCellButton::Create();
    case ZRCCellType::Image: return ZRCCellImage::Create();
    case ZRCCellType::TextField: return ZRCCellTextField::Create();
    case ZRCCellType::StepperField: return ZRCCellStepperField::Create();
    case ZRCCellType::Switch: return ZRCCellSwitch::Create();
    case ZRCCellType::Menu: return ZRCCellMenu::Create();
    // Every type without a class of its own becomes a plain cell.
    default: return ZRCCell::Create();
    }
}

}  // namespace

ZRCCell* ZRCCell::Create(const std::string& identifier, ZRCCellType type) {
    ZRCCell* cell = makeCell(type)->init(identifier);
    // Set after construction and `init`, so code that runs in either cannot rely on the type yet.
    cell->cellKind_ = type;
    return cell;
}

ZRCCell::ZRCCell() : textLayerWidth_(titleWidthFor(ZRCGlobal::screenMode()) * QXDevice::baseScale) {
    // Right alignment puts the end of each title next to its control, whatever the length of the
    // text.
    QVTableLayerCell::getTextLayer()->setTextAlign(QXAlign::Right);
}

ZRCCell* ZRCCell::init(const std::string& identifier) {
    Super::init(identifier);
    return this;
}

// This cast and those below are unchecked. Using the result on a cell made for another type is
// undefined behaviour, so the caller must know the type.
ZRCCellButton* ZRCCell::cellButton() {
    return static_cast<ZRCCellButton*>(this);
}

ZRCCellImage* ZRCCell::cellImage() {
    return static_cast<ZRCCellImage*>(this);
}

ZRCCellTextField* ZRCCell::cellTextField() {
    return static_cast<ZRCCellTextField*>(this);
}

ZRCCellStepperField* ZRCCell::cellStepperField() {
    return static_cast<ZRCCellStepperField*>(this);
}

ZRCCellSwitch* ZRCCell::cellSwitch() {
    return static_cast<ZRCCellSwitch*>(this);
}

ZRCCellMenu* ZRCCell::cellMenu() {
    return static_cast<ZRCCellMenu*>(this);
}

QVLayerController* ZRCCell::getControllerDelegate() const {
    // The reference is weak: the cell does not keep its controller alive, and the answer is null
    // once the controller is gone.
    return controllerDelegate_.lock();
}

void ZRCCell::setControllerDelegate(QVLayerController* controller) {
    controllerDelegate_ = controller;
}

void ZRCCell::setTitleText(const std::string& text) {
    if (QVText* title = getTextLayer()) title->setText(text);
}

void ZRCCell::layoutSublayers() {
    Super::layoutSublayers();
    // Runs after the base layout so that this frame is the one that stays.
    if (QVText* title = getTextLayer()) title->setFrame({0, 0, getTextLayerWidth(), getHeight()});
}

float ZRCCell::controlStart() const {
    const QVText* title = getTextLayer();
    // In phone mode, with scale 1 and no anchor offset, the title ends at 90 and the control
    // starts at 100; without a title it starts at 10.
    const float titleEnd = title ? title->getFrame().maxX() + title->getAnchorOffset().x : 0;
    return titleEnd + controlGap * QXDevice::baseScale;
}

Rect ZRCCell::centredControlFrame(float x, float width) const {
    const float height = controlHeight * QXDevice::baseScale;
    // At scale 1 a cell 44 high puts the control at y = 7. In a cell lower than 30 y turns
    // negative and the control sticks out evenly at both edges.
    return {x, (getHeight() - height) / 2, width, height};
}

void ZRCCell::addControl(QVLayer* control) {
    // Gives the title its current frame before the control joins the cell.
    layoutSublayers();
    // Copied once, so a later change of the cell's depth does not reach the control through this
    // method.
    control->setTouchDepth(getTouchDepth());
    addChild(control);
}

void ZRCCell::reportSelection() {
    // The delegate may reload or remove the table, so both are held until it returns.
    const RefPtr self(this);
    const RefPtr table = getTableLayer();
    QXIndexPath* path = getIndexPath();
    // A cell without a table, a delegate or an index path reports nothing.
    if (table && table->delegate && path) table->delegate->tableLayerDidSelectRowAtIndexPath(table, path);
}

}  // namespace service
