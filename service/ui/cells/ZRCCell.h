#pragma once

#include <string>

#include "service/ui/tables/ZRCTableLayerCell.h"

namespace service {

class ZRCCellButton;
class ZRCCellImage;
class ZRCCellMenu;
class ZRCCellStepperField;
class ZRCCellSwitch;
class ZRCCellTextField;

/// Any other number stands for a cell with only a title.
enum class ZRCCellType {
    /// The kind of a cell that the factory did not make.
    None = -1,
    Button = 10001,
    Image = 10002,
    TextField = 10003,
    StepperField = 10004,
    Switch = 10005,
    Menu = 10006,
};

/// A row of a form: a title in a column on the left. Each subclass puts one control beside it.
class ZRCCell : public ZRCTableLayerCell {
    QX_CLASS(ZRCCell, ZRCTableLayerCell)

public:
    /// An initialised, autoreleased cell of the type's class.
    static ZRCCell* Create(const std::string& identifier, ZRCCellType type);

    ZRCCell();

    using Super::init;
    ZRCCell* init(const std::string& identifier) override;

    /// What the factory was asked for.
    ZRCCellType getCellKind() const { return cellKind_; }

    // This cell as one of its subclasses, unchecked: the caller knows what it asked the factory for.

    ZRCCellButton* cellButton();
    ZRCCellImage* cellImage();
    ZRCCellTextField* cellTextField();
    ZRCCellStepperField* cellStepperField();
    ZRCCellSwitch* cellSwitch();
    ZRCCellMenu* cellMenu();

    /// The form's screen, in which a menu cell shows its menu. Not retained.
    virtual QVLayerController* getControllerDelegate() const;
    virtual void setControllerDelegate(QVLayerController* controller);

    /// Of the title's column, from the next layout on.
    virtual float getTextLayerWidth() const { return textLayerWidth_; }
    virtual void setTextLayerWidth(float width) { textLayerWidth_ = width; }

    virtual void setTitleText(const std::string& text);
    /// What the control shows. Only the menu and the text field take it.
    virtual void setText(const std::string& /*text*/) {}
    /// Empty for every kind; ask the control instead.
    virtual std::string getText() const { return {}; }

    /// The cell keeps none. The text field and the stepper cells hand it to their control.
    void setUserObject(Ref*) override {}

    void layoutSublayers() override;

protected:
    /// Where a control that follows the title begins.
    float controlStart() const;
    /// A frame of the usual control height, centred on the row.
    Rect centredControlFrame(float x, float width) const;
    /// For `layerDidAdd`: adds a control that has to know its size and touch depth when it enters the scene.
    void addControl(QVLayer* control);
    /// Tells the table's delegate that this row was selected. A parked row tells nobody.
    void reportSelection();

private:
    ZRCCellType cellKind_ = ZRCCellType::None;
    WeakRef<QVLayerController> controllerDelegate_;
    float textLayerWidth_;
};

}  // namespace service
