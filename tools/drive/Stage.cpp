#include "tools/drive/Stage.h"

#include <climits>

#include "platform/engine/app/Director.h"
#include "platform/engine/scene/ColorLayer.h"
#include "platform/engine/scene/Scene.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXSceneManager.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/ui/QVLayer.h"
#include "service/core/ZRCConfiguration.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "tools/drive/Page.h"

namespace drive {

using namespace service;

namespace {

constexpr Color backgroundColor{240, 240, 240};

/// A page takes the place of the page before it, but leaves the app's own scene on the stack.
void dropEarlierPage() {
    Director::getInstance()->popScene();
}

}  // namespace

void launchFramework() {
    QVApplication::Instance()->launchApplication();
    QVApplication::Instance()->runRootLayerController(QVLayerController::Create());
}

void launchService() {
    launchFramework();
    ZRCConfiguration::Instance()->prepareService(ladderServiceCode);
    ZRCThemeManager::Instance();
}

void showNode(Node* node) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(backgroundColor), INT_MIN);
    scene->addChild(node);
    dropEarlierPage();
    Director::getInstance()->pushScene(scene);
}

void showScreen(QVLayerController* controller) {
    dropEarlierPage();
    QXSceneManager::Instance()->push(controller, QXNavigationAnimationStyle::None);
}

void showServiceScreen(QVLayerController* controller) {
    auto* stack = QVNavigationController::Create()->init(controller);
    if (const QXColor* color = ZRCThemeManager::getColor("background")) {
        stack->getLayer()->addChild(ColorLayer::create(color->getColor4B()), backmostZOrder);
    }
    showScreen(stack);
}

}  // namespace drive
