/*
 * Builds a table row in one of three layouts and fills it from an entry. The order in `init`
 * matters: the tick box or stepper comes before the title that is placed next to it, and the
 * delete button comes before the inset that keeps the text clear of it. `showEntry` then runs each
 * time the row is used, and hands the entry to the controls, from which `entryTitleOf` reads the
 * title back.
 */
#include "game/setup/SavedListCell.h"

#include "game/shell/LayerParts.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/controls/QVStepperField.h"
#include "qorvex/ui/text/QVTextField.h"
#include "service/ui/ColorBlock.h"

namespace game {
namespace {

constexpr Size stepperSize{80, 26};
constexpr float stepperButtonWidth = 24;
constexpr Size tickBoxSize{25, 25};
constexpr Size deleteButtonSize{30, 30};
constexpr float deleteButtonMargin = 10;
/// Above and below, so that a long title ends after two lines.
constexpr float titleMargin = 4;

}  // namespace

float SavedListCell::heightFor(Layout layout) {
    const float height = layout == Layout::Player ? 48 : layout == Layout::NarrowOutcome ? 70 : 44;
    return height * QXDevice::baseScale;
}

SavedListCell* SavedListCell::init(const std::string& identifier, Layout layout, float width) {
    Super::init(identifier);
    const float scale = QXDevice::baseScale;
    const float height = heightFor(layout);
    addPicture(this, "res/table_cell.png", {0, 0, width, height}, backmostZOrder);

    Rect title;
    switch (layout) {
    case Layout::Player:
        addTickBox(height);
        title = {tickBox_->getFrame().maxX(), 0, 0.66f * width, height};
        break;
    case Layout::WideOutcome:
        addStepper({5 * scale, (height - stepperSize.height * scale) / 2});
        title = {stepper_->getFrame().maxX() + 6 * scale, 0, 0.75f * width, height};
        break;
    case Layout::NarrowOutcome:
        // The left gets 30% of the spare width: at scale 1, a column of 180 has 100 to spare, so x
        // is 30. As y grows upward, the title takes the upper 55% of the row.
        addStepper({(width - stepperSize.width * scale) * 0.3f, 7 * scale});
        title = {8 * scale, 0.45f * height, width - 16 * scale, 0.55f * height};
        break;
    }

    deleteButton_ = makeButton({{width - deleteButtonMargin * scale, height / 2}, deleteButtonSize * scale},
                               "res/cell_icon_delete.png", {}, slateGray);
    // Anchored at the middle of its right edge, so its x is that edge. The calculation of
    // `deleteButtonLeft` relies on this.
    deleteButton_->setAnchorPoint({1, 0.5f});
    addChild(deleteButton_);

    // The title's frame reaches under the delete button, so a long title has to wrap short of it.
    const float deleteButtonLeft = deleteButton_->getPositionX() - deleteButton_->getWidth();
    getTextLayer()->setFrame(title);
    // In a wide outcome row of 320 at scale 1, the title runs from 91 to 331 and the button starts
    // at 280, so the right inset is 51. A title that ends before the button gets 0, not a negative
    // inset.
    getTextLayer()->setTextEdgeInsets({.top = titleMargin * scale,
                                       .bottom = titleMargin * scale,
                                       .right = std::max(title.maxX() - deleteButtonLeft, 0.0f)});
    getTextLayer()->setTextColor(makeColor(Color::WHITE));
    return this;
}

void SavedListCell::addTickBox(float height) {
    tickBox_ = makeTickBox({{2 * QXDevice::baseScale, height / 2}, tickBoxSize * QXDevice::baseScale});
    tickBox_->setAnchorPoint({0, 0.5f});
    tickBox_->setSwallowsTouches(false);
    tickBox_->setEnabled(false);
    addChild(tickBox_);
}

void SavedListCell::addStepper(Vec2 origin) {
    const float scale = QXDevice::baseScale;
    stepper_ = makeCountStepper({origin, stepperSize * scale}, stepperButtonWidth * scale, 0.6f);
    stepper_->setEditableTextField(false);
    stepper_->getTextField()->setFont(QXFont::Create()->init(10));
    addChild(stepper_);
}

void SavedListCell::showEntry(InGameItemData* entry) {
    getTextLayer()->setText(entry->title());
    // A reused row still carries its former entry, and a control left with that one would name the
    // wrong title.
    deleteButton_->setUserObject(entry);
    if (tickBox_) {
        tickBox_->setUserObject(entry);
        tickBox_->setSelected(entry->isTicked());
    } else {
        // `init` makes either a box or a stepper, so without a box the stepper exists.
        stepper_->setUserObject(entry);
        stepper_->setValue(static_cast<float>(entry->copies()));
    }
}

// Neither cast is checked: the control must be one that `showEntry` has given an entry.
std::string entryTitleOf(Ref* control) {
    return static_cast<InGameItemData*>(static_cast<Node*>(control)->getUserObject())->title();
}

QVStepperField* makeCountStepper(const Rect& frame, float buttonWidth, float whiteShare) {
    auto* stepper = QVStepperField::Create()->init(frame);
    stepper->setButtonWidth(buttonWidth);
    stepper->setMinimum(0);
    stepper->setMaximum(InGameItemData::mostCopies);

    const auto [width, height] = frame.size;
    // A width of 80 and a share of 0.6 put the white from 16 to 64.
    addColorBlock(*stepper, makeColor(Color::WHITE), {(1 - whiteShare) / 2 * width, 0, whiteShare * width, height});
    return stepper;
}

QVButton* makeTickBox(const Rect& frame) {
    QVButton* box = makeButton(frame, "res/checkbox_off.png");
    box->setImage(loadImage("res/checkbox_on.png"), QVControlStateSelected);
    return box;
}

}  // namespace game
