#pragma once

#include "game/shell/NavigationController.h"
#include "platform/engine/input/KeyboardListener.h"
#include "qorvex/screens/navigation/QVRevealSideLayerController.h"

namespace game {

/// The app's one stack of screens, which is the centre of the side drawer. It opens the side menu, and asks whether to
/// quit when Back is pressed on the first screen.
class RootController : public NavigationController, public QVRevealSideLayerControllerDelegate {
    QX_KIND(RootController, NavigationController)
    QX_SINGLETON(RootController)

public:
    RootController();
    ~RootController() override;

    using Super::init;
    RootController* init(QVLayerController* first) override;

    void layerDidLoad() override;
    void buttonTapped(Ref* sender) override;

    virtual void onKeyPressed(KeyCode, const KeyEvent&) {}
    virtual void onKeyReleased(KeyCode key, const KeyEvent& event);

    // The drawer is not told to report to this controller, so these stay empty.
    void revealSideLayerControllerWillPushController(QVRevealSideLayerController*, QVLayerController*) override {}
    void revealSideLayerControllerWillPopToController(QVRevealSideLayerController*, QVLayerController*) override {}

private:
    void openMenu(QVRevealSideLayerController* drawer);

    RefPtr<KeyboardListener> keyListener_;
};

}  // namespace game
