#include "service/core/records/ZRCErrorData.h"

#include "platform/engine/storage/Settings.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "qorvex/ui/overlays/QVAlert.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/text/ZRCStringUtils.h"

namespace service {
namespace {

/// The apps that share their error texts, and the setting that lists those.
const struct {
    ZRCServiceCodes codes;
    const char* setting;
} families[] = {
    {{{1, 2}}, "service.error_texts.1"},
    {{{100, 104}, {108, 114}, 140, 160, 10000}, "service.error_texts.100"},
    {{{200, 203}}, "service.error_texts.200"},
    {{300}, "service.error_texts.300"},
};

ValueVector errorTexts(ZRCServiceCode code) {
    for (const auto& family : families) {
        if (isAmong(code, family.codes)) return Settings::get(family.setting).asVector();
    }
    return {};
}

void showErrorText(ZRCServiceCode serviceCode, int code, int subCode) {
    for (const Value& row : errorTexts(serviceCode)) {
        if (row["code"].asInt() != code || row["error_subcode"].asInt() != subCode) continue;
        if (row["ask_server"].asBool()) return ZRCGlobal::Instance()->showErrorAlert(code, subCode);
        return QVAlert::Create()
            ->init(QVAlertType::Native, row["title"].asString(), row["message"].asString(), "확인")
            ->show();
    }
}

}  // namespace

bool ZRCErrorData::isNotError(const Value& reply, bool showAlert, bool notify) {
    return isNotError(reply, showAlert, notify, ZRCGlobal::serviceCode());
}

bool ZRCErrorData::isNotError(const Value& reply, bool showAlert, bool notify, ZRCServiceCode code) {
    if (!reply["error"].isMap()) return true;

    ZRCErrorData* error = Create()->init(reply["error"].asMap());
    if (notify) QXNotificationCenter::Instance()->postNotification(notificationName, error);
    if (showAlert) showErrorText(code, error->getCode().asInt(), error->getSubCode().asInt());
    return false;
}

void ZRCErrorData::showNetworkErrorMessage() {
    const char* message =
        ZRCStringUtils::isKorean() ? "네트워크 상태가 불안정합니다." : "The network condition is unstable.";
    QVAlert::Create()->init(QVAlertType::Native, "", message, ZRCStringUtils::buttonDone())->show();
}

}  // namespace service
