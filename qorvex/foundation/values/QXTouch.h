#pragma once

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The framework's touch object. It has no state: layers receive the engine's touches.
class QXTouch : public QXObject {
    QX_CLASS(QXTouch, QXObject)
};

}  // namespace qorvex
