#pragma once

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// Crash reports. This platform catches nothing, so there never is one.
class QXCrash : public QXObject {
    QX_KIND(QXCrash, QXObject)
    QX_SINGLETON(QXCrash)

public:
    bool hasCrashAvailable() const { return false; }
    void setCatchExceptions(bool /*catches*/) {}
    ValueMap savedCrash() const { return {}; }
    void removeSavedCrash() {}
};

}  // namespace qorvex
