#pragma once

#include <string>

#include "community/Namespace.h"
#include "qorvex/foundation/QXObject.h"

namespace community {

/// Analytics events that say which app of the family they come from.
class ZRNAnalyticsManager : public QXObject {
    QX_KIND(ZRNAnalyticsManager, QXObject)
    QX_SINGLETON(ZRNAnalyticsManager)

public:
    /// "open" is logged as "open_SC1007".
    void logEvent(const std::string& name);
    /// Prepares the realtime database, if the Firebase app exists.
    void prepareFirebase();

private:
    bool enabled_ = true;
};

}  // namespace community
