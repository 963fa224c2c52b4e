#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// Usage events. Those logged before `prepareAnalytics` has found an app are dropped.
class QXFirebaseAnalytics : public QXObject {
    QX_KIND(QXFirebaseAnalytics, QXObject)
    QX_SINGLETON(QXFirebaseAnalytics)

public:
    virtual void prepareAnalytics();

    void logEvent(const std::string& name);
    /// An int and a double go as numbers; every other kind, a float included, goes as its text.
    void logEvent(const std::string& name, const std::string& parameterName, const Value& value);
};

}  // namespace qorvex
