#pragma once

#include "game/setup/InGameItemData.h"
#include "qorvex/screens/tables/QVTableLayerCell.h"

namespace qorvex {
class QVButton;
class QVStepperField;
}  // namespace qorvex

namespace game {

/// A row of one of the set-up screen's lists: a title and a delete button, with a tick box or a stepper. Each of its
/// controls carries the row's entry as its user object; its column adds their tags and targets.
class SavedListCell : public QVTableLayerCell {
    QX_CLASS(SavedListCell, QVTableLayerCell)

public:
    /// In a narrow column the stepper goes under the title.
    enum class Layout { Player, WideOutcome, NarrowOutcome };

    static float heightFor(Layout layout);

    using Super::init;
    SavedListCell* init(const std::string& identifier, Layout layout, float width);

    void showEntry(InGameItemData* entry);

    QVButton* getDeleteButton() const { return deleteButton_; }
    /// One of these two is null. The box takes no touches, so a tap on it is a tap on the row.
    QVButton* getTickBox() const { return tickBox_; }
    QVStepperField* getStepper() const { return stepper_; }

private:
    void addTickBox(float height);
    void addStepper(Vec2 origin);

    QVButton* deleteButton_ = nullptr;
    QVButton* tickBox_ = nullptr;
    QVStepperField* stepper_ = nullptr;
};

/// The title of the entry that a row's control carries.
std::string entryTitleOf(Ref* control);

/// A stepper for how often an outcome comes up. White lies behind the given share of its width, in the middle.
QVStepperField* makeCountStepper(const Rect& frame, float buttonWidth, float whiteShare);

/// A box that shows a tick while it is selected.
QVButton* makeTickBox(const Rect& frame);

}  // namespace game
