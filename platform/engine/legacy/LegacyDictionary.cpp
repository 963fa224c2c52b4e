#include "platform/engine/legacy/LegacyDictionary.h"

namespace engine {

void LegacyDictionary::setObject(const std::string& key, Ref* object) {
    if (!object) return;
    const bool isNew = objects_.insert_or_assign(key, object).second;
    if (isNew) keys_.push_back(key);
}

Ref* LegacyDictionary::objectForKey(const std::string& key) const {
    const auto found = objects_.find(key);
    return found != objects_.end() ? found->second.get() : nullptr;
}

}  // namespace engine
