#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/base/RefPtr.h"

namespace engine {

/// The list of retained objects that came before `ValueVector`.
class LegacyArray : public Ref {
public:
    /// Null is ignored.
    void addObject(Ref* object);

    size_t count() const { return objects_.size(); }

    /// Null past the end.
    Ref* getObjectAtIndex(size_t index) const;

private:
    std::vector<RefPtr<Ref>> objects_;
};

}  // namespace engine
