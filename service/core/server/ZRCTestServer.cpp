#include "service/core/server/ZRCTestServer.h"

#include <string>

#include "platform/engine/storage/Settings.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/runtime/QXDebug.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/records/ZRCInitServiceData.h"

namespace service {
namespace {

constexpr char switchKey[] = "zrc.user.debug.key.is_test_server";
constexpr char imageSwitchKey[] = "zrc.user.debug.key.is_test_server_image";
constexpr char serverHostKey[] = "zrc.user.debug.key.server_host";
constexpr char socketHostKey[] = "zrc.user.debug.key.server_socket_url";
constexpr char imageHostKey[] = "zrc.user.debug.key.server_image_url";

constexpr char serverUrlFormat[] = "http://%s";
constexpr char socketUrlFormat[] = "http://%s:3000";
constexpr char imageUrlFormat[] = "http://%s/api/images/";

/// These apps share one test server and one root path. All others use a second server, each with its own root path.
constexpr ZRCServiceCodes sharedRootCodes = {{100, 103}, {108, 110}, 140, 160, 10000};

Value debugValue(const char* key) {
    return QXDebug::Instance()->getDebugValue(key);
}

std::string host(const char* debugKey, const Value& fallback) {
    const Value chosen = debugValue(debugKey);
    return (chosen.isNone() ? fallback : chosen).asString();
}

Value imageUrl(const Value& defaults) {
    if (debugValue(imageHostKey).isNone() && !debugValue(imageSwitchKey).asBool()) {
        return Value(defaults["image_url"].asString());
    }
    return Value(QXStringUtils::format(imageUrlFormat, host(imageHostKey, defaults["server_host"]).c_str()));
}

}  // namespace

bool ZRCTestServer::isOn() {
    return QXDebug::Instance()->isDebug() && debugValue(switchKey).asBool();
}

void ZRCTestServer::redirect(ZRCInitServiceData& data) {
    const ZRCServiceCode code = ZRCGlobal::serviceCode();
    const bool sharesRoot = isAmong(code, sharedRootCodes);
    const Value defaults = Settings::get(sharesRoot ? "service.test_server.shared" : "service.test_server.others");
    const Value rootPath = sharesRoot ? defaults["root_path"] : ZRCConfiguration::appSetting(code, "test_root_path");

    data.setRootPath(Value(rootPath.asString()));
    data.setBaseUrl(
        Value(QXStringUtils::format(serverUrlFormat, host(serverHostKey, defaults["server_host"]).c_str())));
    data.setSocketUrl(
        Value(QXStringUtils::format(socketUrlFormat, host(socketHostKey, defaults["socket_host"]).c_str())));
    data.setImageUrl(imageUrl(defaults));
}

}  // namespace service
