#pragma once

#include "qorvex/screens/navigation/QVNavigationController.h"
#include "service/Namespace.h"

namespace service {

/// A stack of screens on the theme's background, under a `ZRCNavigationBar`.
class ZRCNavigationController : public QVNavigationController {
    QX_CLASS(ZRCNavigationController, QVNavigationController)

public:
    ZRCNavigationController();

    using Super::init;
    ZRCNavigationController* init(QVLayerController* root) override;

    void layerDidLoad() override;
};

}  // namespace service
