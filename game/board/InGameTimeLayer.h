#pragma once

#include "game/Namespace.h"
#include "qorvex/ui/QVLayer.h"

namespace qorvex {
class QVText;
}

namespace game {

/// A badge with the time of day.
class InGameTimeLayer : public QVLayer {
    QX_CLASS(InGameTimeLayer, QVLayer)

public:
    using Super::init;
    InGameTimeLayer* init(const Rect& frame) override;

    void tick(float elapsed);

private:
    QVText* text_ = nullptr;
};

}  // namespace game
