/*
 * Joins the menu button, the keyboard and the side drawer to the root stack. layerDidLoad installs
 * the button, whose tap goes to buttonTapped and either closes the drawer or has openMenu fill and
 * open it. Key events arrive from construction to destruction, and a released Back key on the
 * first screen leads to the exit prompt.
 */
#include "game/shell/RootController.h"

#include "game/shell/LayerParts.h"
#include "game/shell/MainMenuLayer.h"
#include "game/shell/ThemeManager.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/input/EventDispatcher.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "qorvex/ui/overlays/QVAlert.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"

namespace game {
namespace {

enum class Tag { Menu = 0 };

constexpr int keyPriority = 1;
/// How much of this screen stays in view beside the menu.
constexpr float shareLeftInView = 0.38f;

}  // namespace

RootController::RootController() : keyListener_(KeyboardListener::create()) {
    // Both callbacks hold a plain this and call virtual handlers, which a subclass can override.
    // The destructor must take the listener off the dispatcher, or a later key would reach a dead
    // object.
    keyListener_->onKeyPressed = [this](KeyCode key, const KeyEvent& event) { onKeyPressed(key, event); };
    keyListener_->onKeyReleased = [this](KeyCode key, const KeyEvent& event) { onKeyReleased(key, event); };
    Director::getInstance()->getEventDispatcher()->addListener(keyListener_, keyPriority);
}

RootController::~RootController() {
    Director::getInstance()->getEventDispatcher()->removeListener(keyListener_);
}

RootController* RootController::init(QVLayerController* first) {
    Super::init(first);
    return this;
}

void RootController::layerDidLoad() {
    Super::layerDidLoad();
    const auto [width, height] = getLayerSize();
    const QVEdgeInsets unsafe = QVApplication::Instance()->safeAreaInsets();
    // Starts below the layer by the bottom inset and is taller by both, so it also covers the
    // strips outside the safe area.
    addColorBlock(*getLayer(), ZRCThemeManager::getColor("background"),
                  {0, -unsafe.bottom, width, height + unsafe.vertical()});

    const ThemeManager* theme = ThemeManager::Instance();
    QVButton* menu = makeButton(Rect(0, 0, 1, 1) * theme->navigationBarHeight(), "icon/menu.png");
    menu->addTarget(this, &RootController::buttonTapped);
    menu->setImageColor(theme->navigationTextColor);
    menu->setTag(Tag::Menu);
    getNavigationBar()->setLeftLayer(menu);
}

void RootController::buttonTapped(Ref* sender) {
    QVRevealSideLayerController* drawer = getRevealSideLayerController();
    if (tagOf<Tag>(sender) != Tag::Menu || !drawer) return;
    // A second tap on the button closes the menu that the first one opened.
    if (drawer->getSideDirectionOpened() == QVRevealSideDirectionLeft) return drawer->popLayerController(true);
    openMenu(drawer);
}

void RootController::openMenu(QVRevealSideLayerController* drawer) {
    const float width = getLayerSize().width;
    const float offset = shareLeftInView * width;
    // Each opening builds a new side controller and menu. On a layer 320 wide the offset is 121.6
    // and the menu gets the other 198.4.
    auto* side = QVLayerController::Create();
    QVLayer* layer = side->getLayer();
    layer->setFrame({0, 0, width - offset, layer->getHeight()});

    auto* menu = MainMenuLayer::Create();
    menu->setContentSize(layer->getContentSize());
    layer->addChild(menu, backmostZOrder);
    drawer->pushLayerControllerWithOffset(side, QVRevealSideDirectionLeft, offset, true);
}

void RootController::onKeyReleased(KeyCode key, const KeyEvent&) {
    if (key != KeyCode::Back || getLayerControllers()->count() >= 2) return;
    const auto answered = [](QVAlert*, const std::string& button) {
        // The answer is compared by its text, so this one must differ from the text for CANCEL.
        if (button == localized("BUTTON_DONE")) QVApplication::Instance()->exitApplication();
    };
    QVAlert::Create()
        ->init(QVAlertType::Native, localized("APP_TITLE"), localized("MESSAGE_EXIT"), localized("CANCEL"),
               localized("BUTTON_DONE"), answered)
        ->show();
}

}  // namespace game
