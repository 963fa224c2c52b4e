/*
 * Draws a dialog out of plain nodes and reports one answer. The constructor lays it out from the
 * top down: the running value top starts at 0 and falls as texts, inputs and buttons are added to
 * content_, and only then are the panel and its shadow sized around the result. Design lengths are
 * multiplied by unit_ on the way. Once onEnter has started the entry animation, touches and the
 * return key lead to answer, which removes the dialog and then calls back.
 */
#include "platform/desktop/Dialog.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/actions/Ease.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/graphics/DrawNode.h"
#include "platform/engine/graphics/TextField.h"
#include "platform/engine/scene/ColorLayer.h"

namespace desktop {

using namespace engine;

namespace {

// In design units.
constexpr Size designScreen{320, 480};
constexpr float panelWidth = 272;
constexpr float panelRadius = 16;
constexpr float padding = 18;
constexpr float gap = 8;
constexpr float screenMargin = 12;
constexpr float controlRadius = 9;
constexpr float inputHeight = 34;
constexpr float buttonHeight = 38;
constexpr float stackedButtonsHeight = 300;
constexpr float titleHeight = 72;
constexpr float titleSize = 17;
constexpr float messageSize = 13.5f;
constexpr float controlTextSize = 14;
constexpr float smallestTextSize = 9;
constexpr int shadowLayers = 8;

constexpr Color inkColor{28, 32, 42};
constexpr Color messageColor{82, 88, 102};
constexpr Color accentColor{52, 112, 235};
constexpr Color quietColor{236, 239, 244};
constexpr Color borderColor{200, 205, 215};
constexpr Color shadowColor{0, 0, 0, 7};
constexpr uint8_t veilOpacity = 120;
constexpr uint8_t pressedOpacity = 150;

constexpr float entrySeconds = 0.15f;
constexpr float entryScale = 1.06f;
const std::string boldFont = "Sans Bold";

Size screenSize() {
    return Director::getInstance()->getWinSize();
}

// Goes counter-clockwise from the right side, with nine points to each quarter circle and so 36 in
// all. The straight sides come from joining the end of one arc to the start of the next.
std::vector<Vec2> roundedRect(const Rect& rect, float radius) {
    constexpr int steps = 8;
    const Vec2 centers[] = {{rect.maxX() - radius, rect.maxY() - radius},
                            {rect.minX() + radius, rect.maxY() - radius},
                            {rect.minX() + radius, rect.minY() + radius},
                            {rect.maxX() - radius, rect.minY() + radius}};
    std::vector<Vec2> points;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= steps; ++step) {
            const float angle = static_cast<float>(corner * steps + step) * std::numbers::pi_v<float> / (2 * steps);
            points.push_back(centers[corner] + Vec2(std::cos(angle), std::sin(angle)) * radius);
        }
    }
    return points;
}

// The node sits at the frame's origin and the polygon starts at the node's own zero. The content
// size has to be set too, because boxAt finds touches by the bounding box.
DrawNode* makeBox(const Rect& frame, float radius, Color fill, float borderWidth = 0) {
    DrawNode* box = DrawNode::create();
    box->setPosition(frame.origin);
    box->setContentSize(frame.size);
    box->drawPolygon(roundedRect({{}, frame.size}, radius), fill, borderWidth, borderColor);
    return box;
}

std::optional<size_t> boxAt(const std::vector<Node*>& boxes, Vec2 point) {
    const auto box = std::ranges::find_if(boxes, [&](Node* node) { return node->getBoundingBox().contains(point); });
    return box == boxes.end() ? std::nullopt : std::optional<size_t>(box - boxes.begin());
}

/// Wraps the text, makes it smaller while it is too high, and cuts it off as a last resort.
void fit(Label& label, Size room, float smallestSize) {
    label.setDimensions({room.width, 0});
    while (label.getContentSize().height > room.height && label.getFontSize() > smallestSize) {
        // The size is tested before the step, so it can end just under the limit: 13.5 goes to
        // 12.15, 10.94, 9.84 and 8.86 with a limit of 9.
        label.setFontSize(label.getFontSize() * 0.9f);
    }
    if (label.getContentSize().height > room.height) label.setDimensions(room);
}

}  // namespace

// The smaller ratio decides unit_, so that the design screen fits both ways: 640 by 720 gives
// min(2, 1.5) = 1.5 and a panel 408 wide.
Dialog::Dialog(DialogRequest request, HostServices::DialogCallback onAnswer)
    : request_(std::move(request)),
      onAnswer_(std::move(onAnswer)),
      unit_(std::min(screenSize().width / designScreen.width, screenSize().height / designScreen.height)) {
    veil_ = ColorLayer::create(Color::CLEAR);
    addChild(veil_);
    panel_ = Node::create();
    panel_->setPosition(screenSize().center());
    addChild(panel_);
    content_ = Node::create();
    panel_->addChild(content_);

    float top = 0;
    if (!request_.title.empty()) {
        addText(makeLabel(request_.title, boldFont, titleSize, inkColor), titleHeight * unit_, top);
    }
    if (!request_.message.empty()) {
        const auto buttonRows = static_cast<float>(stacksButtons() ? request_.buttons.size() : 1);
        const float controls = static_cast<float>(request_.inputs.size()) * (inputHeight + gap) +
                               std::min(buttonRows * (buttonHeight + gap), stackedButtonsHeight);
        // After a title, top is already negative by the space it took. On a 320 by 480 screen
        // without title or inputs and with one row of buttons, 480 - (46 + 76) leaves 358 for the
        // message.
        const float room = screenSize().height + top - (controls + 2 * (padding + screenMargin + gap)) * unit_;
        const Color color = request_.title.empty() ? inkColor : messageColor;
        addText(makeLabel(request_.message, "", messageSize, color), std::max(room, padding * unit_), top);
    }
    for (const DialogInput& input : request_.inputs) addInput(input, top);
    top -= gap * unit_;
    addButtons(top);
    // Centres the content on the panel's origin. With unit_ at 1 and top at -200 it spans 100 to
    // -100, in a panel 200 + 36 = 236 high.
    content_->setPosition(-contentWidth() / 2, -top / 2);

    const Size size(panelWidth * unit_, 2 * padding * unit_ - top);
    for (int layer = 1; layer <= shadowLayers; ++layer) {
        const float spread = static_cast<float>(layer) * unit_;
        const Size outer(size.width + 2 * spread, size.height + 2 * spread);
        // Each layer grows on all sides but hangs lower by half its spread: the eighth reaches 12
        // units below the panel and 4 above it.
        const Vec2 origin = -outer.center() - Vec2(0, spread / 2);
        panel_->addChild(makeBox({origin, outer}, panelRadius * unit_ + spread, shadowColor), -1);
    }
    // Has the same z order as the shadow, so it must be added after it to lie on top.
    panel_->addChild(makeBox({-size.center(), size}, panelRadius * unit_, Color::WHITE), -1);
}

Dialog::~Dialog() = default;

void Dialog::onEnter() {
    Node::onEnter();
    veil_->runAction(FadeTo::create(entrySeconds, veilOpacity));
    panel_->setScale(entryScale);
    panel_->runAction(Ease::out(ScaleTo::create(entrySeconds, 1), 2));
    focusNextInput();
}

float Dialog::contentWidth() const {
    return (panelWidth - 2 * padding) * unit_;
}

Label* Dialog::makeLabel(const std::string& text, const std::string& font, float size, Color color) const {
    Label* label = Label::createWithSystemFont(text, font, size * unit_);
    label->setTextColor(color);
    label->setAlignment(HorizontalAlignment::Center, VerticalAlignment::Top);
    // Even lines, so that a message does not end in a short word alone.
    label->setBalancesLines(true);
    return label;
}

void Dialog::addText(Label* label, float maxHeight, float& top) {
    fit(*label, {contentWidth(), maxHeight}, smallestTextSize * unit_);
    label->setAnchorPoint({0, 1});
    label->setPosition(0, top);
    content_->addChild(label);
    top -= label->getContentSize().height + gap * unit_;
}

void Dialog::addInput(const DialogInput& input, float& top) {
    const Size size(contentWidth(), inputHeight * unit_);
    Node* box = makeBox({{0, top - size.height}, size}, controlRadius * unit_, Color::WHITE, unit_);
    content_->addChild(box);
    // Filled in step with inputs_ below, so that one index finds both box and field; touch relies
    // on it.
    inputBoxes_.push_back(box);

    TextField* field = TextField::create(input.placeholder, "", controlTextSize * unit_);
    field->setString(input.text);
    field->setSecureTextEntry(input.isSecret);
    field->setTextColor(inkColor);
    field->setDimensions({size.width - 2 * controlRadius * unit_, size.height});
    field->setAlignment(HorizontalAlignment::Left, VerticalAlignment::Center);
    field->setPosition(size.center());
    box->addChild(field);
    inputs_.push_back(field);
    top -= size.height + gap * unit_;
}

bool Dialog::stacksButtons() const {
    // This is 101 units, a little under the 105 that addButton leaves for the text of one of two
    // buttons, so texts side by side are not shrunk for their width.
    const float room = contentWidth() / 2 - (gap + controlRadius) * unit_;
    return request_.buttons.size() > 2 || std::ranges::any_of(request_.buttons, [&](const std::string& text) {
               return makeLabel(text, boldFont, controlTextSize, inkColor)->getContentSize().width > room;
           });
}

void Dialog::addButtons(float& top) {
    const size_t count = request_.buttons.size();
    const auto slots = static_cast<float>(count);
    const bool stacks = stacksButtons();
    const float spacing = gap * unit_;
    // Six stacked buttons keep their 38 units, as 300 / 6 - 8 is 42; ten get 300 / 10 - 8 = 22.
    const Size size = stacks ? Size(contentWidth(), std::min(buttonHeight, stackedButtonsHeight / slots - gap) * unit_)
                             : Size((contentWidth() + spacing) / slots - spacing, buttonHeight * unit_);

    for (size_t index = 0; index < count; ++index) {
        // In a stack the first button, which declines, goes to the bottom.
        const auto row = static_cast<float>(stacks ? (index + count - 1) % count : 0);
        const auto column = static_cast<float>(stacks ? 0 : index);
        addButton(index, {{column * (size.width + spacing), top - size.height - row * (size.height + spacing)}, size});
    }
    // No gap follows the last row, so three stacked buttons take 3 * 46 - 8 = 130 units.
    top -= (stacks ? slots : 1) * (size.height + spacing) - spacing;
}

// buttons_ is filled in order of index, wherever the button stands, so a position in it is the
// number that the answer reports. The accent goes to the last button when there are one or two.
void Dialog::addButton(size_t index, const Rect& frame) {
    // A list of choices has no favourite.
    const bool isAccented = index + 1 == request_.buttons.size() && index < 2;
    Node* button = makeBox(frame, controlRadius * unit_, isAccented ? accentColor : quietColor);
    content_->addChild(button);
    buttons_.push_back(button);

    Label* label = makeLabel(request_.buttons[index], boldFont, controlTextSize, isAccented ? Color::WHITE : inkColor);
    fit(*label, {frame.size.width - controlRadius * unit_, frame.size.height}, smallestTextSize * unit_);
    label->setPosition(frame.size.center());
    button->addChild(label);
}

// A press belongs to the button it began on: sliding off restores its look, sliding back presses
// it again, and it answers only if the touch ends inside.
void Dialog::touch(TouchPhase phase, Vec2 worldPoint) {
    const Vec2 point = content_->convertToNodeSpace(worldPoint);
    if (phase == TouchPhase::Began) {
        pressedButton_ = boxAt(buttons_, point);
        if (const auto input = boxAt(inputBoxes_, point)) inputs_[*input]->attachWithIME();
    }
    if (!pressedButton_) return;

    const size_t button = *pressedButton_;
    const bool isInside = boxAt(buttons_, point) == button;
    const bool isDown = phase == TouchPhase::Began || phase == TouchPhase::Moved;
    buttons_[button]->setOpacity(isDown && isInside ? pressedOpacity : 255);
    // Cleared before answer, which may be the end of this object; no member is used after that
    // call.
    if (!isDown) pressedButton_.reset();
    if (phase == TouchPhase::Ended && isInside) answer(static_cast<int>(button));
}

void Dialog::answer(int button) {
    DialogAnswer answer{.button = button, .inputs = {}};
    for (const TextField* input : inputs_) answer.inputs.push_back(input->getString());
    // Taking the callback out of the member lets it run at most once. It and the collected answer
    // are locals, so they outlast the dialog if the removal destroys it.
    const HostServices::DialogCallback onAnswer = std::exchange(onAnswer_, nullptr);
    removeFromParent();
    if (onAnswer) onAnswer(answer);
}

std::optional<size_t> Dialog::focusedInput() const {
    const auto input = std::ranges::find_if(inputs_, &TextField::isAttachedWithIME);
    return input == inputs_.end() ? std::nullopt : std::optional<size_t>(input - inputs_.begin());
}

void Dialog::focusNextInput() {
    const auto focused = focusedInput();
    // With no field focused it takes the first, and after the last it starts over.
    if (!inputs_.empty()) inputs_[focused ? (*focused + 1) % inputs_.size() : 0]->attachWithIME();
}

void Dialog::pressReturn() {
    // The empty case is tested first, as size() - 1 would wrap around at 0. Without inputs, Return
    // answers only a dialog with a single button; with inputs it moves the focus on until the last
    // one has it, then answers with the last button.
    const bool confirms = inputs_.empty() ? buttons_.size() == 1 : focusedInput() == inputs_.size() - 1;
    confirms ? answer(static_cast<int>(buttons_.size()) - 1) : focusNextInput();
}

}  // namespace desktop
