#pragma once

#include "game/Namespace.h"
#include "qorvex/ui/images/QVImageLayer.h"

namespace game {

/// A bridge of the board, hung on the line to the left of its gap. Its user data points at its own pair {0, height},
/// the height above the bottom of the lines at which it was placed, which is also the y of its position.
class LadderBridge : public QVImageLayer {
    QX_CLASS(LadderBridge, QVImageLayer)

public:
    using Super::init;
    /// `size` is that of the picture, which is centred on `height`.
    LadderBridge* init(float height, Size size);

    /// Lives as long as the bridge.
    const Vec2& placement() const { return placement_; }

private:
    Vec2 placement_;
};

}  // namespace game
