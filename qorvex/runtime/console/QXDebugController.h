#pragma once

#include "qorvex/screens/navigation/QVNavigationController.h"

namespace engine {
class Layer;
}

namespace qorvex {

/// The debug console: a stack of `QXDebugLayerController`s. No touch gets past it to the app.
class QXDebugController : public QVNavigationController {
    QX_CLASS(QXDebugController, QVNavigationController)

public:
    /// The touch depth of all the console's controls, which is above any of the app's.
    static constexpr int touchDepth = 100;

    /// A patch of the logger's colour.
    static Layer* createAccentLayer(Size size);

    QXDebugController();

    using Super::init;
    QXDebugController* init(QVLayerController* root) override;

    void layerDidLoad() override;
};

}  // namespace qorvex
