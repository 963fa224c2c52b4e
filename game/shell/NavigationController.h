#pragma once

#include "game/Namespace.h"
#include "qorvex/screens/navigation/QVNavigationController.h"

namespace game {

/// A stack of screens with the game's bar above them and its background colour behind them.
class NavigationController : public QVNavigationController {
    QX_CLASS(NavigationController, QVNavigationController)

public:
    NavigationController();

    using Super::init;
    NavigationController* init(QVLayerController* root) override;

    void layerDidLoad() override;
};

}  // namespace game
