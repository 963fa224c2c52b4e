#pragma once

#include <cstdint>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The platform's own key numbers, which differ from the engine's. Any other number may occur.
enum class QXKeyCode : int32_t { Unknown = 0, Back = 4 };

enum class QXKeyEventAction : int32_t { Down = 0, Up = 1 };

/// A hardware key, as the activity reports it.
class QXKeyEvent : public QXObject {
    QX_CLASS(QXKeyEvent, QXObject)

public:
    virtual QXKeyCode getKeyCode() const { return keyCode_; }
    virtual void setKeyCode(QXKeyCode keyCode) { keyCode_ = keyCode; }

    virtual QXKeyEventAction getAction() const { return action_; }
    virtual void setAction(QXKeyEventAction action) { action_ = action; }

private:
    QXKeyCode keyCode_ = QXKeyCode::Unknown;
    QXKeyEventAction action_ = QXKeyEventAction::Down;
};

}  // namespace qorvex
