/*
 * Passes the frame to the base layer and returns the player under its own type.
 */
#include "qorvex/ui/images/QVVideoPlayer.h"

namespace qorvex {

QVVideoPlayer* QVVideoPlayer::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

}  // namespace qorvex
