/*
 * Places a bridge's picture and publishes its height through a pointer to its own member.
 */
#include "game/board/LadderBridge.h"

namespace game {

LadderBridge* LadderBridge::init(float height, Size size) {
    Super::init("res/bridge_bg.png");
    setFrame({{0, height}, size});
    setAnchorPoint({0, 0.5f});
    placement_ = {0, height};
    setUserData(&placement_);
    return this;
}

}  // namespace game
