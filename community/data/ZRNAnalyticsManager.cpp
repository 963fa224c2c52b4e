/*
 * Adds the running service code to each event name before logging it, and prepares the database
 * only when there is a Firebase app; one flag turns both off.
 */
#include "community/data/ZRNAnalyticsManager.h"

#include "qorvex/firebase/QXFirebase.h"
#include "qorvex/firebase/QXFirebaseAnalytics.h"
#include "qorvex/firebase/database/QXFirebaseDatabase.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "service/core/ZRCGlobal.h"

namespace community {

void ZRNAnalyticsManager::logEvent(const std::string& name) {
    if (!enabled_) return;
    QXFirebaseAnalytics::Instance()->logEvent(QXStringUtils::format("%s_SC%d", name.c_str(), ZRCGlobal::serviceCode()));
}

void ZRNAnalyticsManager::prepareFirebase() {
    if (enabled_ && QXFirebase::Instance()->app()) QXFirebaseDatabase::Instance()->prepareDatabase();
}

}  // namespace community
