#include "qorvex/runtime/QVApplication.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/engine/actions/CallFunction.h"
#include "platform/engine/actions/Delay.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/RemoveSelf.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/app/View.h"
#include "platform/engine/base/ProcessEnd.h"
#include "platform/engine/scene/ColorLayer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/storage/Settings.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "qorvex/formats/http/QXURL.h"
#include "qorvex/foundation/QXConfiguration.h"
#include "qorvex/foundation/QXGlobals.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/QVBlockageLayer.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXSceneManager.h"
#include "qorvex/runtime/QXTheme.h"
#include "qorvex/runtime/device/QXAndroid.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "qorvex/runtime/java/QXJni.h"
#include "qorvex/runtime/notifications/QXLocalNotification.h"
#include "qorvex/screens/QVLayerController.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/overlays/QVActivityIndicator.h"
#include "qorvex/ui/overlays/QVToast.h"

namespace qorvex {
namespace {

constexpr char applicationClass[] = "com/qorvex/platform/QVApplication";
constexpr char storeHostSetting[] = "store.web_host";
constexpr char pushPermission[] = "com.google.android.c2dm.permission.RECEIVE";

constexpr float frameInterval = 1.0f / 60;

constexpr int busyOverlayTag = -9999998;
constexpr int busyTouchDepth = 5;
constexpr uint8_t busyDimOpacity = 80;
constexpr float busyFadeSeconds = 0.15f;
constexpr float spinnerSide = 25;

constexpr float screenshotLingerSeconds = 0.16f;

Size windowSize() {
    return Director::getInstance()->getWinSize();
}

void prepareDirector() {
    auto* director = Director::getInstance();
    if (!director->getView()) director->setView(View::create("Application"));
    director->setDisplayStats(false);
    director->setFrameInterval(frameInterval);

    View* view = director->getView();
    view->setDesignResolutionSize(view->getFrameSize(), ResolutionPolicy::NoBorder);
}

void computeScaleFactors() {
    auto* configuration = QXConfiguration::Instance();
    QXDevice::baseWidth = static_cast<float>(configuration->getValue(QXConfiguration::baseWidthKey).asInt());
    QXDevice::baseHeight = static_cast<float>(configuration->getValue(QXConfiguration::baseHeightKey).asInt());

    const Size window = windowSize();
    QXDevice::winWidth = window.width;
    QXDevice::winHeight = window.height;
    QXDevice::baseScaleX = window.width / QXDevice::baseWidth;
    QXDevice::baseScaleY = window.height / QXDevice::baseHeight;
    QXDevice::baseScale = window.width < window.height ? QXDevice::baseScaleX : QXDevice::baseScaleY;
    QXDevice::scaledDensity = QXDevice::baseScaleX;
}

bool askAboutURL(const char* methodName, const std::string& url) {
    const auto method = jni::Method::findStatic(bridgeClass, methodName, "(Ljava/lang/String;)Z");
    return !method || method.call<bool>(url);
}

/// A number such as "02-123-4567~8" names a range of lines, of which the first is dialled.
std::string dialledNumber(std::string number) {
    std::erase(number, '-');
    return number.substr(0, number.find('~'));
}

}  // namespace

void QVApplication::launchApplication(QVApplicationLaunchOption) {
    prepareDirector();
    globalInit(QXJni::getJNIEnv());

    auto* queue = QXEventDispatcher::Instance();
    Director::getInstance()->setEndOfFrameHook([queue] { queue->processEventsLocked(); });

    computeScaleFactors();
    QXTheme::Instance()->prepareTheme();
    QXAndroid::Instance()->prepareAndroid();
}

bool QVApplication::runRootLayerController(QVLayerController* controller) {
    QXSceneManager::Instance()->runRoot(controller);
    return true;
}

QVLayerController* QVApplication::activityLayerController() const {
    const Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren()) {
        // The kind test follows one line of bases only, and cannot cross from a node to a controller.
        if (auto* controller = dynamic_cast<QVLayerController*>(child)) return controller;
    }
    return nullptr;
}

void QVApplication::exitApplication() {
    firebase::LocalBackend::finishPendingWork();
    engine::endProcess(EXIT_SUCCESS);
}

void QVApplication::exitApplication(const std::string& message, float seconds) {
    jni::Method::findStatic(bridgeClass, "exitApplication", "(Ljava/lang/String;F)V").call(message, seconds);
}

QVLayer* QVApplication::keyWindow() {
    if (keyWindow_) return keyWindow_;

    Node* holder = Node::create();
    Director::getInstance()->setNotificationNode(holder);
    keyWindow_ = adopt(QVLayer::New());
    keyWindow_->init(Rect(0, 0, QXDevice::winWidth, QXDevice::winHeight));
    holder->addChild(keyWindow_, 0);
    // The director never enters its notification node.
    keyWindow_->onEnter();
    return keyWindow_;
}

QVToast* QVApplication::getToast() {
    if (toast_) return toast_;

    toast_ = QVToast::Create();
    toast_->init(Rect(Vec2::ZERO, windowSize()));
    keyWindow()->addChild(toast_, frontmostZOrder);
    return toast_;
}

void QVApplication::showIndicator() {
    if (keyWindow()->getChildByTag(busyOverlayTag)) return;

    // A button without targets does nothing but claim the touches.
    const Size window = windowSize();
    auto* overlay = QVButton::Create();
    overlay->init(Rect(0, 0, window.width, window.height + getStatusBarHeight()));
    overlay->setTouchDepth(busyTouchDepth);
    overlay->setTag(busyOverlayTag);
    keyWindow()->addChild(overlay);

    auto* dimming = ColorLayer::create(Color::CLEAR);
    overlay->addChild(dimming);
    dimming->runAction(FadeTo::create(busyFadeSeconds, busyDimOpacity));

    const float side = spinnerSide * QXDevice::baseScale;
    auto* spinner = QVActivityIndicator::Create();
    spinner->init(QVActivityIndicatorStyle::Gray);
    spinner->setFrame({overlay->getContentSize().center(), {side, side}});
    overlay->addChild(spinner);
    spinner->startAnimating();
}

void QVApplication::hideIndicator() {
    if (Node* overlay = keyWindow()->getChildByTag(busyOverlayTag)) {
        overlay->runAction(Sequence::create({FadeTo::fadeOut(busyFadeSeconds), RemoveSelf::create()}));
    }
}

QVBlockageLayer* QVApplication::setWindowSwallowsTouches(bool on, QVApplicationSwallowsToucheStyle style, int depth) {
    if (const RefPtr<QVBlockageLayer> old = std::exchange(blockageLayer_, nullptr)) {
        if (!on && QVBlockageLayer::showsScreenshot(style)) {
            old->runAction(
                Sequence::create({Delay::create(screenshotLingerSeconds),
                                  CallFunction::create([blocker = old.get()] { blocker->removeFromParent(); })}));
        } else {
            old->removeFromParent();
        }
    }
    if (!on) return nullptr;

    blockageLayer_ = makeRef<QVBlockageLayer>(style);
    blockageLayer_->setContentSize(windowSize());
    blockageLayer_->setTouchDepth(depth);
    keyWindow()->addChild(blockageLayer_, frontmostZOrder);
    return blockageLayer_;
}

Rect QVApplication::safeAreaRect() const {
    return unsafeAreaRect();
}

Rect QVApplication::unsafeAreaRect() const {
    return {Vec2::ZERO, windowSize()};
}

void QVApplication::setIdleTimerDisabled(bool disabled) {
    idleTimerDisabled_ = disabled;
    QXJni::staticCall(applicationClass, "setIdleTimerDisabled", disabled);
}

std::string QVApplication::getAppName() const {
    return QXJni::stringStaticCall(bridgeClass, "appName");
}

std::string QVApplication::getAppVersion() const {
    return QXJni::stringStaticCall(bridgeClass, "appVersionName");
}

std::string QVApplication::getAppBundleID() const {
    return QXJni::stringStaticCall(bridgeClass, "appBundleID");
}

std::string QVApplication::getAppBundleVersion() const {
    return QXJni::stringStaticCall(bridgeClass, "appBundleVersion");
}

bool QVApplication::openURLString(const std::string& url) {
    return askAboutURL("openURL", url);
}

bool QVApplication::openURL(QXURL* url) {
    return url && openURLString(url->absoluteString());
}

bool QVApplication::canOpenURLString(const std::string& url) const {
    return askAboutURL("canOpenURL", url);
}

bool QVApplication::canOpenURL(QXURL* url) const {
    return url && canOpenURLString(url->absoluteString());
}

bool QVApplication::openCall(const std::string& number) {
    return openURLString("tel:" + dialledNumber(number));
}

bool QVApplication::openSMS(const std::string& number) {
    return openURLString("sms:" + dialledNumber(number));
}

bool QVApplication::openAppDownload(const std::string& packageId) {
    const std::string address = "https://" + Settings::text(storeHostSetting) + "/store/apps/details?id=" + packageId;
    return openURL(QXURL::Create()->init(address));
}

bool QVApplication::openAppSetting() {
    QXJni::staticCall(applicationClass, "openAppSetting");
    return true;
}

void QVApplication::sendEmail(const std::string& address, const std::string& secondAddress, const std::string& subject,
                              const std::string& body) {
    QXJni::callStaticVoidMethod(bridgeClass, "sendEmail", address, secondAddress, subject, body);
}

void QVApplication::sendSMS(const ValueVector& recipients, const std::string& text) {
    std::string numbers;
    for (const Value& recipient : recipients) numbers += (numbers.empty() ? "" : ",") + recipient.asString();
    QXJni::callStaticVoidMethod(bridgeClass, "sendSMS", numbers, text);
}

void QVApplication::shareImageFile(const std::string& path) {
    QXJni::staticCall(applicationClass, "shareImageFile", path);
}

void QVApplication::shareText(const std::string& text) {
    QXJni::staticCall(applicationClass, "shareText", text);
}

void QVApplication::scheduleLocalNotification(QXLocalNotification* notification) {
    if (!notification) return;

    JavaStringMap fields{{"identifier", notification->getIdentifier()},
                         {"alert_title", notification->getAlertTitle()},
                         {"alert_body", notification->getAlertBody()},
                         {"sound_name", notification->getSoundName()}};
    if (QXDate* fireDate = notification->getFireDate()) {
        const int64_t seconds = fireDate->timeIntervalSince1970() - QXDate::Create()->timeIntervalSince1970();
        fields["delay"] = std::to_string(std::clamp<int64_t>(seconds, 0, INT64_MAX / 1000) * 1000);
    }
    QXJni::staticCall(bridgeClass, "scheduleLocalNotification", fields);
}

void QVApplication::cancelLocalNotification(QXLocalNotification* notification) {
    if (!notification) return;

    auto* fields = QXDictionary::Create();
    if (const std::string identifier = notification->getIdentifier(); !identifier.empty()) {
        fields->setObject("identifier", QXString::create(identifier));
    }
    QXJni::staticCall(bridgeClass, "cancelLocalNotification", nullptr, fields);
}

void QVApplication::setScheduledLocalNotifications(QXArray* notifications) {
    scheduledLocalNotifications_ = notifications ? notifications->clone() : nullptr;
}

bool QVApplication::isRegisteredForRemoteNotifications() const {
    return QXAndroid::Instance()->hasPermission(pushPermission);
}

}  // namespace qorvex
