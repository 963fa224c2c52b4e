#include "service/ui/containers/ZRCRootNavigationController.h"

#include <functional>

#include "platform/engine/app/Director.h"
#include "platform/engine/app/Scheduler.h"
#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/KeyboardListener.h"
#include "service/core/ZRCGlobal.h"

namespace service {

namespace {

constexpr int keyboardPriority = 1;
constexpr char handOverKey[] = "ZRCRootNavigationController::back";
constexpr float handOverSeconds = 0.1f;

}  // namespace

ZRCRootNavigationController::ZRCRootNavigationController() : keyboardListener_(KeyboardListener::create()) {
    keyboardListener_->onKeyPressed = std::bind_front(&ZRCRootNavigationController::onKeyPressed, this);
    keyboardListener_->onKeyReleased = std::bind_front(&ZRCRootNavigationController::onKeyReleased, this);
    Director::getInstance()->getEventDispatcher()->addListener(keyboardListener_, keyboardPriority);
}

ZRCRootNavigationController::~ZRCRootNavigationController() {
    const Director* director = Director::getInstance();
    director->getEventDispatcher()->removeListener(keyboardListener_);
    director->getScheduler()->unschedule(this, handOverKey);
}

ZRCRootNavigationController* ZRCRootNavigationController::init(QVLayerController* root) {
    Super::init(root);
    return this;
}

void ZRCRootNavigationController::onKeyReleased(KeyCode code, const KeyEvent&) {
    if (code != KeyCode::Back) return;
    Director::getInstance()->getScheduler()->schedule(
        this, handOverKey, std::bind_front(&ZRCRootNavigationController::_popLayerController, this),
        {.interval = handOverSeconds, .repeat = 0});
}

void ZRCRootNavigationController::_popLayerController(float) {
    // What the key closes may be this controller's last owner.
    const RefPtr self(this);
    ZRCGlobal::Instance()->onBackKey(this);
}

}  // namespace service
