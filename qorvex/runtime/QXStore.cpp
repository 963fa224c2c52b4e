/*
 * Asks the platform to open a market link built from this app's bundle ID.
 */
#include "qorvex/runtime/QXStore.h"

#include "qorvex/runtime/QVApplication.h"

namespace qorvex {

bool QXStore::appStoreOpen() {
    auto* application = QVApplication::Instance();
    return application->openURLString("market://details?id=" + application->getAppBundleID());
}

}  // namespace qorvex
