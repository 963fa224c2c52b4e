#include "service/core/records/ZRCVersionData.h"

#include "qorvex/runtime/QVApplication.h"

namespace service {

bool ZRCVersionData::isAppForceUpdate() {
    const Value running(QVApplication::Instance()->getAppVersion());
    if (running.asString() == getVersion().asString()) return false;
    return getForceUpdate().asBool() && running.asFloat() < getVersion().asFloat();
}

}  // namespace service
