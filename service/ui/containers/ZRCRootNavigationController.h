#pragma once

#include "platform/engine/input/KeyEvent.h"
#include "service/ui/containers/ZRCNavigationController.h"

namespace engine {
class KeyboardListener;
}

namespace service {

/// An app's outermost stack. For as long as it lives, it hands the Back key to `ZRCGlobal::onBackKey`, a moment after
/// the key's release; further releases within that moment count as the same one.
class ZRCRootNavigationController : public ZRCNavigationController {
    QX_CLASS(ZRCRootNavigationController, ZRCNavigationController)

public:
    ZRCRootNavigationController();
    ~ZRCRootNavigationController() override;

    using Super::init;
    ZRCRootNavigationController* init(QVLayerController* root) override;

    virtual void onKeyPressed(KeyCode, const KeyEvent&) {}
    virtual void onKeyReleased(KeyCode code, const KeyEvent& event);
    virtual void _popLayerController(float elapsed);

private:
    RefPtr<KeyboardListener> keyboardListener_;
};

}  // namespace service
