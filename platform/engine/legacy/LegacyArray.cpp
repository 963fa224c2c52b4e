#include "platform/engine/legacy/LegacyArray.h"

namespace engine {

void LegacyArray::addObject(Ref* object) {
    if (object) objects_.emplace_back(object);
}

Ref* LegacyArray::getObjectAtIndex(size_t index) const {
    return index < objects_.size() ? objects_[index].get() : nullptr;
}

}  // namespace engine
