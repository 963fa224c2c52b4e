/*
 * Gives a stack its own NavigationBar at construction, so that the bar is in place before init
 * receives the root screen, and adds the backdrop when the layer has loaded.
 */
#include "game/shell/NavigationController.h"

#include "game/shell/LayerParts.h"
#include "game/shell/NavigationBar.h"
#include "game/shell/ThemeManager.h"

namespace game {

NavigationController::NavigationController() {
    const Rect frame(0, 0, QXDevice::winWidth, ThemeManager::Instance()->navigationBarHeight());
    QVNavigationController::setNavigationBar(NavigationBar::Create()->init(frame));
}

NavigationController* NavigationController::init(QVLayerController* root) {
    Super::init(root);
    return this;
}

void NavigationController::layerDidLoad() {
    Super::layerDidLoad();
    addBackdrop(getLayer(), ThemeManager::Instance()->backgroundColor->getColor4B());
}

void pushOver(const QVLayerController* screen, QVLayerController* next) {
    QVNavigationController* stack = screen->getNavigationController();
    // A screen outside any stack has a null one here, and the push is then dropped without a
    // report to the caller.
    if (stack && stack->getTopLayerController() == screen) stack->pushLayerController(next, true);
}

}  // namespace game
