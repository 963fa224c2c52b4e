#pragma once

#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// One finger, the same object from the moment it comes down until it lifts. Locations "in view" count y down from the
/// window's top; the others are world points, y up.
class Touch : public Ref {
public:
    Touch(int id, Vec2 locationInView) : id_(id), start_(locationInView), previous_(start_), current_(start_) {}

    int getId() const { return id_; }

    Vec2 getLocationInView() const { return current_; }
    Vec2 getStartLocationInView() const { return start_; }

    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    /// From the previous location to this one, y up.
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

    void moveTo(Vec2 locationInView);

private:
    int id_;
    Vec2 start_;
    Vec2 previous_;
    Vec2 current_;
};

using Touches = std::vector<Touch*>;

}  // namespace engine
