#include "qorvex/runtime/location/QXPermission.h"

#include "platform/engine/app/Application.h"
#include "qorvex/formats/locale/QXLocaleString.h"
#include "qorvex/ui/overlays/QVAlert.h"

namespace qorvex {
namespace {

constexpr char javaClass[] = "com/qorvex/platform/QXPermission";
constexpr char koreanMessage[] = "위치 정보를 가져올 수 없습니다. (스마트폰 설정에서 확인해주세요)";
constexpr char englishMessage[] = "Could not get location information. (Please check in settings)";

}  // namespace

QXPermission::QXPermission() {
    createPeer(this, javaClass);
}

bool QXPermission::isLocationEnabled() {
    return callBooleanMethod("isLocationEnabled");
}

void QXPermission::showAlertUnableLocation() {
    const char* message = Application::getCurrentLanguage() == Language::Korean ? koreanMessage : englishMessage;
    QVAlert::Create()->init(QVAlertType::Native, "", message, QXLocaleString::Instance()->buttonDone())->show();
}

}  // namespace qorvex
