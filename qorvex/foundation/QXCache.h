#pragma once

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The framework's shared cache object. It holds nothing.
class QXCache : public QXObject {
    QX_CLASS(QXCache, QXObject)
    QX_SINGLETON(QXCache)
};

}  // namespace qorvex
