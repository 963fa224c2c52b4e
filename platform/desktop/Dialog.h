#pragma once

#include <optional>
#include <vector>

#include "platform/engine/app/HostServices.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Node.h"

namespace engine {
class Label;
class TextField;
}  // namespace engine

namespace desktop {

/// A panel with a title, a message, text inputs and buttons, over a veil that covers the screen. It listens to nothing:
/// the host hands it the input in place of the app, which is what makes it modal.
class Dialog : public engine::Node {
public:
    Dialog(engine::DialogRequest request, engine::HostServices::DialogCallback onAnswer);
    ~Dialog() override;

    const engine::DialogRequest& request() const { return request_; }

    void touch(engine::TouchPhase phase, engine::Vec2 worldPoint);

    /// Removes the dialog, and then calls back.
    void answer(int button);

    bool holdsKeyboard() const { return focusedInput().has_value(); }
    void focusNextInput();

    /// Moves on to the next input, and from the last presses the last button. Without inputs it presses a button only
    /// when there is no other, so that a stray Return confirms nothing.
    void pressReturn();

    void onEnter() override;

private:
    /// Each of these adds a row below `top` and moves `top` down past it.
    void addText(engine::Label* label, float maxHeight, float& top);
    void addInput(const engine::DialogInput& input, float& top);
    void addButtons(float& top);

    void addButton(size_t index, const engine::Rect& frame);
    engine::Label* makeLabel(const std::string& text, const std::string& font, float size, engine::Color color) const;
    bool stacksButtons() const;
    float contentWidth() const;
    std::optional<size_t> focusedInput() const;

    engine::DialogRequest request_;
    engine::HostServices::DialogCallback onAnswer_;
    /// Points in a design unit.
    float unit_;

    engine::Node* veil_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::Node* content_ = nullptr;
    std::vector<engine::Node*> buttons_;
    std::vector<engine::Node*> inputBoxes_;
    std::vector<engine::TextField*> inputs_;
    std::optional<size_t> pressedButton_;
};

}  // namespace desktop
