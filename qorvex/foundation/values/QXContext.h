#pragma once

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The type of the argument of a screen's appearance callbacks. It has no state, and is usually null.
class QXContext : public QXObject {
    QX_CLASS(QXContext, QXObject)
};

}  // namespace qorvex
