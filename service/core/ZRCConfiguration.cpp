#include "service/core/ZRCConfiguration.h"

#include "platform/engine/app/Application.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/foundation/QXConfiguration.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/device/QXIOS.h"

namespace service {
namespace {

constexpr ZRCServiceCode ownPackageEverywhere = 101;
constexpr ZRCServiceCodes ownPackageOnAndroid = {{108, 110}, 140, {200, 202}, {2000, 2003}};

std::string ownPackage() {
    return QVApplication::Instance()->getAppBundleID();
}

std::string androidPackage(ZRCServiceCode code) {
    if (isAmong(code, ownPackageOnAndroid)) return ownPackage();
    const std::string package = ZRCConfiguration::appSetting(code, "package").asString();
    return package.empty() && code == ladderServiceCode ? ownPackage() : package;
}

}  // namespace

void ZRCConfiguration::prepareService(ZRCServiceCode code) {
    serviceCode_ = code;
    QXIOS::Instance()->setAppleId(getStoreId(code));
}

std::string ZRCConfiguration::getStoreId(ZRCServiceCode code) const {
    if (code == ownPackageEverywhere) return ownPackage();
    switch (Application::getTargetPlatform()) {
    case TargetPlatform::Android: return androidPackage(code);
    case TargetPlatform::IPhone: return appSetting(code, "app_store_id").asString();
    default: return {};
    }
}

Value ZRCConfiguration::appSetting(ZRCServiceCode code, const std::string& name) {
    return Settings::get("service.apps")[std::to_string(code)][name];
}

Value ZRCConfiguration::getValue(const std::string& key) const {
    return QXConfiguration::Instance()->getValue(key);
}

void ZRCConfiguration::setValue(const std::string& key, const Value& value) {
    QXConfiguration::Instance()->setValue(key, value);
}

}  // namespace service
