/*
 * Launches the framework and puts screens or bare nodes on show for the pages. A bare node gets a
 * scene of its own, pushed over the app's scene, while a controller is pushed inside the app. Both
 * ways begin with `showApp`, which clears what an earlier page left.
 */
#include "tools/drive/Stage.h"

#include <climits>

#include "platform/engine/app/Director.h"
#include "platform/engine/scene/ColorLayer.h"
#include "platform/engine/scene/Scene.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXSceneManager.h"
#include "qorvex/ui/QVLayer.h"
#include "qorvex/ui/overlays/QVToast.h"
#include "service/core/ZRCConfiguration.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/containers/ZRCNavigationController.h"
#include "tools/drive/Page.h"

namespace drive {

using namespace service;

namespace {

constexpr Color backgroundColor{240, 240, 240};

}  // namespace

void launchFramework() {
    QVApplication::Instance()->launchApplication();
    QVApplication::Instance()->runRootLayerController(QVLayerController::Create());
}

void launchService() {
    launchFramework();
    ZRCConfiguration::Instance()->prepareService(ladderServiceCode);
    // Called for its effect alone: the theme is made now, after the service it belongs to has been
    // prepared.
    ZRCThemeManager::Instance();
}

void showApp() {
    Director::getInstance()->popScene();  // never the last one, which is the app's own
    QVApplication* application = QVApplication::Instance();
    // Loops over a copy, because `removeFromParent` changes the window's own list of children.
    for (Node* child : Node::Children(application->keyWindow()->getChildren())) {
        const auto* layer = kindCast<QVLayer>(child);
        // Removes loose layers that no controller owns. Toasts, controllers' layers and nodes of
        // other kinds stay.
        if (layer && !isKindOf<QVToast>(layer) && !layer->getLayerController()) child->removeFromParent();
    }
}

void showNode(Node* node) {
    Scene* scene = Scene::create();
    // The lowest possible order keeps the backdrop behind the node, whatever order that has.
    scene->addChild(ColorLayer::create(backgroundColor), INT_MIN);
    scene->addChild(node);
    // Has to come before the push, or its `popScene` would take away the new scene.
    showApp();
    Director::getInstance()->pushScene(scene);
}

void showScreen(QVLayerController* controller) {
    showApp();
    QXSceneManager::Instance()->push(controller, QXNavigationAnimationStyle::None);
}

void showServiceScreen(QVLayerController* controller) {
    showScreen(ZRCNavigationController::Create()->init(controller));
}

}  // namespace drive
