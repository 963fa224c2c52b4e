#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/base/RefPtr.h"

namespace engine {

/// The table of retained objects that came before `ValueMap`.
class LegacyDictionary : public Ref {
public:
    /// Null is ignored. A key that is set again keeps its place.
    void setObject(const std::string& key, Ref* object);

    /// Null when there is no such entry.
    Ref* objectForKey(const std::string& key) const;

    /// In the order in which they were first set.
    const std::vector<std::string>& allKeys() const { return keys_; }

private:
    std::vector<std::string> keys_;
    std::unordered_map<std::string, RefPtr<Ref>> objects_;
};

}  // namespace engine
