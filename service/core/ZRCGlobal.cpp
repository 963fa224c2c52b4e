#include "service/core/ZRCGlobal.h"

#include <functional>
#include <utility>

#include "platform/engine/network/HttpResponse.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/security/QXSecurity.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXRatePrompt.h"
#include "qorvex/runtime/QXStore.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/runtime/device/QXAndroid.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/screens/navigation/QVRevealSideLayerController.h"
#include "service/core/records/ZRCErrorData.h"
#include "service/core/records/ZRCInitServiceData.h"
#include "service/core/records/ZRCVersionData.h"
#include "service/core/server/ZRCTestServer.h"
#include "service/core/server/ZRCURLRequest.h"
#include "service/core/text/ZRCStringUtils.h"

namespace service {
namespace {

constexpr char phoneNumberKey[] = "zrc.userkey.security.phone.number";
constexpr char handshakeTag[] = "tag.http.init_service";
constexpr char errorTextTag[] = "tag.http.error.message";
constexpr int updateAlertTag = 100;

/// The quit question is Korean in every language.
constexpr char quitQuestion[] = "앱을 종료 하시겠습니까?";
constexpr char stayButton[] = "취소";
constexpr char quitButton[] = "확인";

constexpr ZRCServiceCodes prefixedDeviceIdCodes = {{100, 104}, {108, 114}, 140, 160, 10000};
constexpr ZRCServiceCodes drawerCodes = {100, 102, 1002, 1003, 1007, 10000};

std::string makeDeviceId(ZRCServiceCode code) {
    const std::string digest = QXSecurity::md5(QXDevice::Instance()->uniqueDeviceIdentifier());
    return isAmong(code, prefixedDeviceIdCodes) ? QXStringUtils::format("%d$%s", code, digest.c_str()) : digest;
}

std::string cacheKey(const std::string& prefix, const Value& id) {
    return QXStringUtils::format("%s-%s", prefix.c_str(), id.asString().c_str());
}

void send(QXURLRequest* request, const char* tag) {
    ZRCURLRequest::asyncSend(request, std::bind_front(&ZRCGlobal::onHttpComplete, ZRCGlobal::Instance()), tag);
}

void showErrorText(const Value& reply) {
    const ValueMap& error = reply["data"].asMap();
    if (error.empty()) return;
    const std::string message = ZRCErrorData::Create()->init(error)->getErrorMessage().asString();
    QVAlert::Create()->init(QVAlertType::Native, "", message, ZRCStringUtils::buttonDone())->show();
}

// These two say whether there was anything to close.

bool closeInDrawer(QVRevealSideLayerController* drawer) {
    if (!drawer) return false;
    if (drawer->getSideDirectionOpened() != QVRevealSideDirectionNone) {
        drawer->popLayerController(true);
        return true;
    }
    if (!drawer->getModalLayerController()) return false;
    drawer->dismissLayerController();
    return true;
}

bool closePresented(QVLayerController* screen) {
    if (!screen || !screen->getModalLayerController()) return false;
    auto* stack = kindCast<QVNavigationController>(screen->getModalLayerController());
    if (stack && stack->getLayerControllers()->count() > 1) {
        stack->popLayerController(true);
    } else {
        screen->dismissLayerController();
    }
    return true;
}

}  // namespace

ZRCGlobal::ZRCGlobal() : imageCache_(QXDictionary::Create()), udid_(makeDeviceId(serviceCode())) {}

ZRCServiceCode ZRCGlobal::serviceCode() {
    return ZRCConfiguration::Instance()->getServiceCode();
}

ZRCScreenMode ZRCGlobal::screenMode() {
    return ZRCConfiguration::Instance()->getScreenMode();
}

// The apps of the family

std::string ZRCGlobal::serviceTitle() const {
    return serviceTitle(serviceCode());
}

std::string ZRCGlobal::serviceTitle(ZRCServiceCode code) const {
    const Value titles = ZRCConfiguration::appSetting(code, "title");
    // An app may have a title in one language only.
    for (const char* language : {ZRCStringUtils::isKorean() ? "ko" : "en", "en", "ko"}) {
        if (std::string title = titles[language].asString(); !title.empty()) return title;
    }
    return QVApplication::Instance()->getAppName();
}

std::string ZRCGlobal::appDownloadUrl(ZRCServiceCode code) const {
    const std::string storeId = ZRCConfiguration::Instance()->getStoreId(code);
    return storeId.empty() ? "" : QXStringUtils::format("market://details?id=%s", storeId.c_str());
}

void ZRCGlobal::openAppDownloadPage() {
    QXStore::Instance()->appStoreOpen();
}

void ZRCGlobal::openAppDownloadPage(ZRCServiceCode code) {
    if (const std::string url = appDownloadUrl(code); !url.empty()) QVApplication::Instance()->openURLString(url);
}

void ZRCGlobal::prepareRatePrompt() {
    QXRatePrompt* prompt = QXRatePrompt::Instance();
    prompt->setDaysUntilPrompt(7);
    prompt->setUsesUntilPrompt(5);
    prompt->setSignificantEventsUntilPrompt(-1);
    prompt->setTimeBeforeReminding(2);
    prompt->setDebug(false);
    prompt->appLaunched(true);
}

// The server

void ZRCGlobal::initService(InitSuccess onSuccess, InitFailure onFailure) {
    if (isInitService_) return;
    onInitSuccess_ = std::move(onSuccess);
    onInitFailure_ = std::move(onFailure);
    send(ZRCURLRequest::Create()->initService(), handshakeTag);
}

void ZRCGlobal::setInitServiceData(ZRCInitServiceData* data) {
    initServiceData_ = data;
    isInitService_ = true;
}

void ZRCGlobal::showErrorAlert(int code, int subCode) {
    send(ZRCURLRequest::Create()->errorMessage(code, subCode), errorTextTag);
}

void ZRCGlobal::onHttpComplete(HttpClient* /*client*/, HttpResponse* response) {
    if (!response || !response->isSucceed()) return reportFailure();

    const std::string tag = response->getHttpRequest()->getTag();
    const Value reply = ZRCURLRequest::jsonValue(response);
    if (tag == errorTextTag) showErrorText(reply);
    if (tag == handshakeTag) finishHandshake(reply);
}

void ZRCGlobal::finishHandshake(const Value& reply) {
    if (!reply.isMap()) return ZRCErrorData::showNetworkErrorMessage();
    if (!ZRCErrorData::isNotError(reply, false)) return reportFailure();
    if (!serviceVersionForceCheck(ZRCVersionData::Create()->init(reply["version"].asMap()))) return;

    ZRCInitServiceData* data = ZRCInitServiceData::Create()->init(reply.asMap());
    if (ZRCTestServer::isOn()) ZRCTestServer::redirect(*data);
    setInitServiceData(data);
    if (onInitSuccess_) onInitSuccess_(reply.asMap());
}

void ZRCGlobal::reportFailure() {
    ZRCErrorData::showNetworkErrorMessage();
    // A copy, because a callback that tries again replaces itself.
    const InitFailure onFailure = onInitFailure_;
    if (!isInitService_ && onFailure) onFailure(QXError::Create());
}

bool ZRCGlobal::serviceVersionForceCheck(ZRCVersionData* version) {
    if (!version || !version->isAppForceUpdate()) return true;

    const char* message = ZRCStringUtils::isKorean() ? "최신버전으로 업데이트 후에 사용이 가능합니다."
                                                     : "The latest version can be used after the update.";
    QVAlert* alert = QVAlert::Create()->init(QVAlertType::Native, "", message, ZRCStringUtils::buttonUpdate());
    alert->setDelegate(this);
    alert->setTag(updateAlertTag);
    // Its only button ends the app, which Back must not do.
    alert->ignoreBackKey();
    alert->show();
    return false;
}

void ZRCGlobal::alertClickedButtonAtTitle(QVAlert* alert, const std::string& title) {
    if (!alert || alert->getTag() != updateAlertTag || title != ZRCStringUtils::buttonUpdate()) return;
    QXStore::Instance()->appStoreOpen();
    QVApplication::Instance()->exitApplication();
}

// The Back key

void ZRCGlobal::onBackKey(QVNavigationController* navigationController) {
    if (!navigationController) return;
    if (isAmong(serviceCode(), drawerCodes) && closeInDrawer(navigationController->getRevealSideLayerController())) {
        return;
    }
    if (closePresented(navigationController->getTopLayerController())) return;

    const auto screenCount = navigationController->getLayerControllers()->count();
    if (navigationController->getModalLayerController()) {
        navigationController->dismissLayerController();
    } else if (screenCount > 1) {
        navigationController->popLayerController(true);
    } else if (screenCount == 1) {
        askToQuit();
    }
}

void ZRCGlobal::askToQuit() {
    const auto onAnswer = [](QVAlert*, const std::string& title) {
        if (title == quitButton) QVApplication::Instance()->exitApplication();
    };
    QVAlert::Create()
        ->init(QVAlertType::Native, serviceTitle(), quitQuestion, stayButton, quitButton, onAnswer)
        ->show();
}

// The phone number

bool ZRCGlobal::setPhoneNumber(const std::string& phoneNumber) {
    const std::string key = Settings::text("service.phone_number_key");
    if (phoneNumber.empty() || key.empty()) return false;

    const ValueMap record{{"phone_number", Value(phoneNumber)},
                          {"created_time", Value(QXDate::Create()->timeIntervalSince1970String())}};
    const std::string encrypted = QXSecurity::base64EncryptAES256(key, QXJson::stringFromJsonValueMap(record));
    if (encrypted.empty()) return false;

    QXUserDefaults::Instance()->setStringForKey(phoneNumberKey, encrypted);
    QXUserDefaults::Instance()->synchronize();
    return true;
}

std::string ZRCGlobal::getPhoneNumber() const {
    return QXAndroid::Instance()->getPhoneNumber();
}

// The image cache

void ZRCGlobal::setCacheImage(const std::string& prefix, const Value& id, QXImage* image) {
    if (image && !id.isNone()) imageCache_->setObject(cacheKey(prefix, id), image);
}

QXImage* ZRCGlobal::getCacheImage(const std::string& prefix, const Value& id) const {
    return kindCast<QXImage>(imageCache_->objectForKey(cacheKey(prefix, id)));
}

void ZRCGlobal::removeAllCacheImage() {
    imageCache_->removeAllObjects();
}

}  // namespace service
