/*
 * Three pages exercise drawing, text input and host dialogs directly on the engine layer. The
 * sampler lays its content out in a fixed 320 by 480 design space and then scales itself to the
 * window, so the positions of its children are design units. Its own touch listener tests taps
 * against the text field and the button, and the button raises a dialog whose answer may clear the
 * field. The other two pages add no node and just pass a request to the host.
 */
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/actions/RepeatForever.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/app/HostServices.h"
#include "platform/engine/graphics/ParticleEmitter.h"
#include "platform/engine/graphics/Renderer.h"
#include "platform/engine/graphics/Sprite.h"
#include "platform/engine/graphics/TextField.h"
#include "platform/engine/graphics/TextureCache.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/ColorLayer.h"
#include "tools/drive/Page.h"

namespace drive {
namespace {

using namespace engine;

constexpr Size designSize{320, 480};
constexpr Color inkColor{30, 34, 44};
constexpr Color accentColor{52, 112, 235};

/// Shows only what lies inside its own rectangle.
class Clipper : public ColorLayer {
public:
    Clipper() : ColorLayer(Color::WHITE) {}

    // The scissor is on just for the span of the base visit, so the children drawn in it are cut
    // while siblings visited later are not.
    void visit(Renderer& renderer, const Transform& parentToWorld) override {
        // The rectangle runs from the node's own origin to its content size and is then taken to
        // world space, so the cut follows the node's position and the scale of its parents.
        renderer.setScissorRect(getNodeToWorldTransform().apply(Rect(Vec2::ZERO, getContentSize())));
        renderer.setScissorEnabled(true);
        ColorLayer::visit(renderer, parentToWorld);
        renderer.setScissorEnabled(false);
    }
};

/// One of everything that the engine can draw, with a field to type into and a button that raises a dialog.
class EngineSampler : public Layer {
public:
    bool _init() override {
        const Size window = Director::getInstance()->getWinSize();
        // Taking the smaller ratio keeps the whole design visible: a 640 by 1136 window gives
        // min(2, 2.37) = 2, which fills the width and leaves room above and below.
        setScale(std::min(window.width / designSize.width, window.height / designSize.height));
        // The offset makes the two centres meet for a layer that scales about its own centre. In a
        // 640 by 1136 window it is (320, 568) - (160, 240) = (160, 328).
        setPosition((window.center() - designSize.center()));
        setContentSize(designSize);

        addTexts();
        addClippedPicture();
        addMovingEmitter();
        addControls();
        return true;
    }

    // The listener lives from onEnter to onExit, so a sampler that has left the scene no longer
    // receives touches.
    void onEnter() override {
        Layer::onEnter();
        addTouchListener(TouchMode::OneByOne, -1, true);
    }

    void onExit() override {
        removeTouchListener();
        Layer::onExit();
    }

    // Claims each touch, because in one-by-one mode a listener that refuses the start does not get
    // the end, and taps are handled at the end.
    bool onTouchBegan(Touch*) override { return true; }

    void onTouchEnded(Touch* touch) override {
        // The bounding boxes of the field and the button are in this layer's space, as both are
        // its direct children, so the touch has to be converted to the same space first.
        const Vec2 point = convertTouchToNodeSpace(touch);
        if (field_->getBoundingBox().contains(point)) field_->attachWithIME();
        if (button_->getBoundingBox().contains(point)) showDialog();
    }

private:
    static Label* addLabel(Node* parent, const std::string& text, float size, Vec2 position, Color color = inkColor) {
        Label* label = Label::createWithSystemFont(text, "", size);
        label->setTextColor(color);
        label->setPosition(position);
        parent->addChild(label);
        return label;
    }

    Node* addBox(const Rect& frame, Color color) {
        Node* box = ColorLayer::create(color, frame.size);
        box->setPosition(frame.origin);
        addChild(box);
        return box;
    }

    static void addIcon(Node* parent, Vec2 position) {
        Sprite* icon = Sprite::create("res/app_Icon_256.png");
        // One factor for both axes keeps the picture's proportions while making it 90 units wide:
        // a picture 180 wide gets 0.5.
        icon->setScale(90 / icon->getContentSize().width);
        icon->setPosition(position);
        parent->addChild(icon);
    }

    void addTexts() {
        addLabel(this, "Ladder 사다리 타기 😀🎉", 22, {160, 445})->setFontName("Sans Bold");
        // A width of 280 with a height of 0 fixes where lines wrap and leaves the height to the
        // text.
        addLabel(this, "Long text wraps inside its box. 긴 글은 상자 안에서 줄을 바꿉니다. 日本語 Русский العربية", 13,
                 {160, 400})
            ->setDimensions({280, 0});
    }

    // The first icon stands free for comparison. The second, 90 wide and centred on (135, 15) in a
    // 150 by 90 clipper, would span x 90 to 180 and y -30 to 60, so a strip of 30 is cut off at
    // the right and at the bottom. The label at y 130 lies wholly above the clipper and should not
    // be seen.
    void addClippedPicture() {
        addIcon(this, {75, 315});
        Node* clipper = createNode<Clipper>();
        clipper->setContentSize({150, 90});
        clipper->setPosition(150, 270);
        addChild(clipper);
        addIcon(clipper, {135, 15});
        addLabel(clipper, "Clipped", 16, {40, 70});
        addLabel(clipper, "Clipped away", 16, {40, 130});
    }

    void addMovingEmitter() {
        Node* track = addBox({20, 130, 280, 125}, inkColor);
        ParticleEmitter* emitter = ParticleEmitter::createFlower();
        emitter->setTexture(TextureCache::getInstance()->addImage("res/stars.png"));
        emitter->settings().life = 0.6f;
        emitter->settings().lifeVariance = 0.1f;
        emitter->settings().startSize = 14;
        emitter->setPosition(60, 62);
        // Two moves of two seconds make a loop of four. The second ends at (60, 62), where the
        // emitter starts, so the repeat shows no jump.
        emitter->runAction(
            RepeatForever::create(Sequence::create({MoveTo::create(2, {220, 62}), MoveTo::create(2, {60, 62})})));
        track->addChild(emitter);
        // As a child of the emitter the label travels with it and needs no action of its own.
        addLabel(emitter, "Moving", 14, {}, Color::WHITE);
    }

    void addControls() {
        // The box's frame is in layer space, which suits the field because it is added to the
        // layer and not to the box. Its width is 20 less than the frame's, leaving 10 free at
        // either side.
        const Rect frame = addBox({20, 78, 280, 36}, Color::WHITE)->getBoundingBox();
        field_ = TextField::create("Type here", "", 16);
        field_->setTextColor(inkColor);
        field_->setDimensions({frame.size.width - 20, frame.size.height});
        field_->setAlignment(HorizontalAlignment::Left, VerticalAlignment::Center);
        field_->setPosition(frame.center());
        addChild(field_);

        // The button is a plain coloured box without a handler; onTouchEnded finds it by its
        // bounds. Its label is a child of the box, so it is centred in the box's own space, at
        // (140, 20).
        button_ = addBox({20, 24, 280, 40}, accentColor);
        addLabel(button_, "Show a dialog", 16, button_->getContentSize().center(), Color::WHITE);
    }

    // The answer may come after the page has gone, so the callback holds its own reference to the
    // field. Button numbers follow the order of the titles from 0: 1 is "Clear", and "Keep"
    // changes nothing.
    void showDialog() {
        HostServices::current()->showDialog(
            {"Greeting 인사", "You typed: " + field_->getString(), {"Keep", "Clear"}, {}},
            [field = RefPtr(field_)](const DialogAnswer& answer) {
                if (answer.button == 1) field->setString("");
            });
    }

    // Plain pointers to children that the layer keeps alive. addControls sets both during _init,
    // before onEnter starts the touches that use them.
    TextField* field_ = nullptr;
    Node* button_ = nullptr;
};

void showEngine() {
    showNode(createNode<EngineSampler>());
}

// The last list asks for two inputs, one with a starting text and one empty. With no callback, the
// answer is dropped.
void showDialogWithInputs() {
    HostServices::current()->showDialog(
        {"Choose a place", "장소를 고르세요.", {"Cancel", "Done"}, {{"Latitude", "37.5"}, {"Longitude", ""}}}, nullptr);
}

void showDialogWithChoices() {
    HostServices::current()->showDialog({"Rate Ladder",
                                         "If you enjoy using Ladder, would you mind taking a moment to rate it?",
                                         {"No, thanks", "Rate Ladder", "Remind me later"},
                                         {}},
                                        nullptr);
}

DRIVE_PAGE("engine", showEngine);
DRIVE_PAGE("dialog-inputs", showDialogWithInputs);
DRIVE_PAGE("dialog-choices", showDialogWithChoices);

}  // namespace
}  // namespace drive
