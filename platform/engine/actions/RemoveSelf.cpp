/*
 * Detaches the target in a single step, having no length.
 */
#include "platform/engine/actions/RemoveSelf.h"

#include "platform/engine/scene/Node.h"

namespace engine {

void RemoveSelf::seek(float) {
    getTarget()->removeFromParentAndCleanUp(true);
}

}  // namespace engine
