#pragma once

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The base of the work items that other threads hand to the rendering thread.
class QXRunnable : public QXObject {
    QX_CLASS(QXRunnable, QXObject)

public:
    virtual void run() {}
};

}  // namespace qorvex
