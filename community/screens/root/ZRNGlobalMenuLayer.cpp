/*
 * Draws a row of equal buttons and swaps the navigation stack when one is pressed. The buttons are
 * made in layerDidAdd, from the size the layer has by then, and each carries its entry's number as
 * its tag; that tag links the press, the new screen and the selected look. The owner must set the
 * navigation controller, since without it a press changes only the looks.
 */
#include "community/screens/root/ZRNGlobalMenuLayer.h"

#include "community/screens/more/ZRNPlusMoreController.h"
#include "community/screens/sets/ZRNMyItemController.h"
#include "community/screens/sets/ZRNPlusMainController.h"
#include "community/screens/sets/ZRNSearchController.h"
#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "service/core/text/ZRCLocalString.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"

namespace community {
namespace {

using Type = ZRNGlobalMenuType;

// Tags of the children inside one button, by which drawSelectButton finds them. They are apart
// from the button's own tag, which names its entry, so equal numbers do not clash.
enum class Part { Icon = 0, Strip = 1, Background = 2 };

constexpr float fontSize = 14;
constexpr float stripHeight = 3;

// Ahead of all that the screens hold, and just behind their menus and sheets, which have depth 3.
constexpr int buttonTouchDepth = 2;
constexpr int buttonTouchPriority = -127;

struct Look {
    Color icon;
    Color background;
};
constexpr Look selectedLook{{255, 255, 255}, {7, 8, 9}};
constexpr Look normalLook{{164, 168, 172}, {43, 45, 48}};

// The normal background stands in for a missing theme colour. The background block shows its
// colour from here only until drawSelectButton first recolours it, while the strip keeps its own.
ColorLayer* makeBlock(const char* colorKey, Size size) {
    return ColorLayer::create(themeColorOr(colorKey, normalLook.background)->getColor4B(), size);
}

QVLayerController* makeScreen(Type type) {
    switch (type) {
    case Type::Main: return ZRNPlusMainController::Create();
    case Type::Search: return ZRNSearchController::Create();
    case Type::My: return ZRNMyItemController::Create();
    case Type::More: return ZRNPlusMoreController::Create();
    }
    // Reached only by a number that is no entry, such as 7 cast to the type; onMenu then leaves
    // the stack alone.
    return nullptr;
}

}  // namespace

ZRNGlobalMenuLayer* ZRNGlobalMenuLayer::init(const Rect& frame, Type type) {
    Super::init(frame);
    type_ = type;
    return this;
}

void ZRNGlobalMenuLayer::layerDidAdd() {
    Super::layerDidAdd();
    const std::pair<Type, std::string> entries[] = {
        {Type::Main, QXStringUtils::uppercase(ZRCLocalString::main())},
        {Type::Search, QXStringUtils::uppercase(ZRCLocalString::search())},
        {Type::My, "MY"},
        {Type::More, "..."},
    };
    // A layer 320 wide gives four buttons of 80, at x = 0, 80, 160 and 240. The divisor follows
    // the array, so another entry narrows them all.
    Rect frame(0, 0, getWidth() / std::size(entries), getHeight());
    for (const auto& [type, title] : entries) {
        addButton(frame, type, title);
        frame.origin.x += frame.size.width;
    }
    // This must follow the loop, because it styles the buttons that the loop has put into
    // buttons_.
    drawSelectButton(static_cast<int>(type_));
}

void ZRNGlobalMenuLayer::addButton(const Rect& frame, Type type, const std::string& title) {
    auto* button = QVButton::Create()->init(frame);
    button->addTarget(this, &ZRNGlobalMenuLayer::onButton);
    button->setTouchDepth(buttonTouchDepth);
    button->setTouchPriority(buttonTouchPriority);
    button->setText(title);
    button->setTextColor(ZRCThemeManager::getColor("button_text"));
    button->setFont(QXFont::Create()->init(fontSize));
    // The tag must be the entry's number: onButton turns it back into the type, and
    // drawSelectButton compares it with the selected one.
    button->setTag(type);
    addChild(button);
    buttons_.emplace_back(button);

    const auto [width, height] = frame.size;
    // The icon is a square as high as the button, centred by its anchor. In a button of 80 by 50
    // its centre is (40, 25) and it covers x from 15 to 65.
    auto* icon = QVImageLayer::Create()->init(Rect(width / 2, height / 2, height, height));
    icon->setAnchorPoint({0.5f, 0.5f});
    auto* strip = makeBlock("navigation", {width, stripHeight * QXDevice::baseScale});
    // The background is added after the title is set, so it needs the backmost order to stay
    // behind it.
    button->addChild(makeBlock("button", frame.size), backmostZOrder, static_cast<int>(Part::Background));
    button->addChild(icon, 0, static_cast<int>(Part::Icon));
    button->addChild(strip, 0, static_cast<int>(Part::Strip));
}

void ZRNGlobalMenuLayer::onButton(Ref* sender) {
    const auto type = tagOf<Type>(sender);
    drawSelectButton(static_cast<int>(type));
    onMenu(type);
}

// A press on the selected entry is not filtered out: it makes a new screen and replaces the stack
// again.
void ZRNGlobalMenuLayer::onMenu(Type type) {
    if (!navigationController_) return;
    if (QVLayerController* screen = makeScreen(type)) navigationController_->setLayerControllers(screen, false);
}

// Every button is restyled on each call, so the former selection is cleared without having to be
// remembered. The three tagged children must exist in each button, as addButton sees to.
void ZRNGlobalMenuLayer::drawSelectButton(int selectedTag) {
    for (const auto& button : buttons_) {
        const bool selected = button->getTag() == selectedTag;
        const Look& look = selected ? selectedLook : normalLook;
        button->getChildByTag(Part::Strip)->setVisible(selected);
        button->getChildByTag<QVImageLayer>(Part::Icon)->setColor(QXColor::Create()->init(look.icon));
        button->getChildByTag(Part::Background)->setColor(look.background);
    }
}

}  // namespace community
