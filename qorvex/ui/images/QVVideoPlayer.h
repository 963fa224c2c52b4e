#pragma once

#include "qorvex/ui/QVLayer.h"

namespace qorvex {

/// Holds the place of a video on a screen. It plays nothing, draws nothing and takes no touches.
class QVVideoPlayer : public QVLayer {
    QX_CLASS(QVVideoPlayer, QVLayer)

public:
    using Super::init;
    QVVideoPlayer* init(const Rect& frame) override;
};

}  // namespace qorvex
