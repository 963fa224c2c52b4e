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

/// Slides `next` in over `screen`. Does nothing when something is over it already, as at the second of two quick taps.
void pushOver(const QVLayerController* screen, QVLayerController* next);

}  // namespace game
