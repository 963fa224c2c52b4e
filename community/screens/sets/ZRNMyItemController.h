#pragma once

#include "community/screens/sets/SetListScreen.h"

namespace community {

/// The sets that the signed-in user has uploaded. It asks for them once, when it loads.
class ZRNMyItemController : public SetListScreen {
    QX_CLASS(ZRNMyItemController, SetListScreen)

public:
    ZRNMyItemController();

    void updateData();

    void layerDidLoad() override;
};

}  // namespace community
