/*
 * Takes the director's window size once, when `createNode` runs `_init`, for transitions too.
 */
#include "platform/engine/scene/Scene.h"

#include "platform/engine/app/Director.h"

namespace engine {

Scene* Scene::create() {
    return createNode<Scene>();
}

bool Scene::_init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
