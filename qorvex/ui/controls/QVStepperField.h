#pragma once

#include <limits>
#include <string>

#include "qorvex/ui/controls/QVControl.h"

namespace qorvex {

class QVButton;
class QVTextField;

enum class QVStepperFieldChangeKind { Minus = -1, None = 0, Plus = 1 };

/// A whole number between a minus and a plus button. Each press moves it by one step, within its bounds, and sends
/// value changed even when it could not move. Typing into the field changes only what the field shows.
class QVStepperField : public QVControl {
    QX_CLASS(QVStepperField, QVControl)

public:
    QVStepperField();

    using Super::init;
    QVStepperField* init(const Rect& frame) override;

    /// Setting it applies no bound and sends nothing.
    virtual float getValue() const { return value_; }
    virtual void setValue(float value);

    /// A new bound pulls the value inside, and sends nothing.
    virtual float getMinimum() const { return minimum_; }
    virtual void setMinimum(float minimum);
    virtual float getMaximum() const { return maximum_; }
    virtual void setMaximum(float maximum);

    virtual float getStep() const { return step_; }
    virtual void setStep(float step) { step_ = step; }

    /// Only `getPlaceholderText` uses it.
    virtual int getNumDecimals() const { return numDecimals_; }
    virtual void setNumDecimals(int count) { numDecimals_ = count; }
    /// A zero with that many decimals.
    std::string getPlaceholderText() const;

    virtual bool isEditableTextField() const { return editableTextField_; }
    virtual void setEditableTextField(bool editable);

    /// Read at the first entry into the scene, when the buttons are built.
    virtual float getButtonWidth() const { return buttonWidth_; }
    virtual void setButtonWidth(float width) { buttonWidth_ = width; }

    /// The direction of the last step. Setting it makes a step, and sends nothing.
    QVStepperFieldChangeKind getTypeChange() const { return typeChange_; }
    void setTypeChange(QVStepperFieldChangeKind kind);

    /// It holds the buttons and the field.
    QVLayer* getContainerLayer() const { return containerLayer_; }
    QVTextField* getTextField() const { return textField_; }
    /// Null until the first entry into the scene.
    QVButton* getMinusButton() const { return minusButton_; }
    QVButton* getPlusButton() const { return plusButton_; }

    void didPressMinusButton(Ref* sender);
    void didPressPlusButton(Ref* sender);
    /// Pulls the value inside its bounds and sends value changed; it does not read the field.
    void didChangeTextField(Ref* sender);

    // Holding a button repeats nothing: each of these only closes the keyboard.

    void didBeginMinusLongTap(Ref*) { closeKeyboard(); }
    void didBeginPlusLongTap(Ref*) { closeKeyboard(); }
    void didEndLongTap(Ref*) { closeKeyboard(); }
    void longTapLoop() { closeKeyboard(); }
    void backgroundLongTapLoop() { closeKeyboard(); }

    void setAnchorPoint(Vec2 anchor) override;
    void setContentSize(Size size) override;
    void layerDidAdd() override;
    void setNeedsLayout() override;

private:
    struct ButtonKind;

    QVButton* addButton(const ButtonKind& kind, float x);
    void addTextField();
    void press(QVStepperFieldChangeKind kind);
    void closeKeyboard();

    QVStepperFieldChangeKind typeChange_ = QVStepperFieldChangeKind::None;
    float value_ = 0;
    int numDecimals_ = 0;
    float step_ = 1;
    float maximum_ = std::numeric_limits<float>::infinity();
    float minimum_ = -std::numeric_limits<float>::infinity();
    bool editableTextField_ = true;
    float buttonWidth_;
    RefPtr<QVLayer> containerLayer_;
    RefPtr<QVTextField> textField_;
    RefPtr<QVButton> minusButton_;
    RefPtr<QVButton> plusButton_;
};

}  // namespace qorvex
