#pragma once

#include "platform/engine/base/Geometry.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/runtime/events/QXEventType.h"

namespace qorvex {

/// A pointer or wheel event, as gesture operations take it.
class QXEvent : public QXObject {
    QX_CLASS(QXEvent, QXObject)

public:
    virtual QXEventType getType() const { return type_; }
    virtual void setType(QXEventType type) { type_ = type; }

    virtual Vec2 getLocation() const { return location_; }
    virtual void setLocation(Vec2 location) { location_ = location; }

    virtual float getDeltaX() const { return deltaX_; }
    virtual void setDeltaX(float delta) { deltaX_ = delta; }
    virtual float getDeltaY() const { return deltaY_; }
    virtual void setDeltaY(float delta) { deltaY_ = delta; }
    virtual float getDeltaZ() const { return deltaZ_; }
    virtual void setDeltaZ(float delta) { deltaZ_ = delta; }

private:
    QXEventType type_ = QXEventType::Input;
    Vec2 location_;
    float deltaX_ = 0;
    float deltaY_ = 0;
    float deltaZ_ = 0;
};

}  // namespace qorvex
