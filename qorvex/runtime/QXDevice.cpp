/*
 * Answers questions about the device, mostly by calling static Java methods through QXJni. Text
 * answers from the bridge class go through askBridge, which can put a fallback in place of an
 * empty one. The identifier is the one answer kept here: it is made on first request and read from
 * the user defaults after that.
 */
#include "qorvex/runtime/QXDevice.h"

#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {
namespace {

constexpr char deviceClass[] = "com/qorvex/QXDevice";
// Renaming this key would give existing installations a new identifier.
constexpr char identifierKey[] = "qx.device.uuid";

// Without a fallback of its own, a caller gets an empty string when Java has no answer.
std::string askBridge(const char* method, const char* fallback = "") {
    const std::string answer = QXJni::stringStaticCall(bridgeClass, method);
    return answer.empty() ? fallback : answer;
}

// A style outside 1 to 3 gives an empty name, which impactFeedback still passes on to Java.
const char* impactName(int style) {
    switch (style) {
    case 1: return "light";
    case 2: return "medium";
    case 3: return "heavy";
    default: return "";
    }
}

}  // namespace

float QXDevice::getKeyboardHeight() const {
    return QXJni::floatStaticCell(bridgeClass, "getKeyboardHeight");
}

std::string QXDevice::getLanguage() const {
    return askBridge("getLanguage", "en");
}

std::string QXDevice::countryCode() const {
    return askBridge("getCountry", "US");
}

std::string QXDevice::uniqueDeviceIdentifier() const {
    auto* defaults = QXUserDefaults::Instance();
    std::string identifier = defaults->stringForKey(identifierKey);
    if (identifier.empty()) {
        identifier = uuid();
        defaults->setStringForKey(identifierKey, identifier);
        // Saved at once, so that the next launch finds the same identifier.
        defaults->synchronize();
    }
    return identifier;
}

std::string QXDevice::uuid() const {
    return QXJni::stringStaticCall(deviceClass, "uuid");
}

bool QXDevice::hasExternalStorage() const {
    return QXJni::boolStaticCall(bridgeClass, "hasExternalStorage");
}

std::string QXDevice::name() const {
    return askBridge("deviceName");
}

std::string QXDevice::model() const {
    return askBridge("deviceModel");
}

std::string QXDevice::systemVersion() const {
    return askBridge("deviceVersion");
}

int QXDevice::getApiLevel() const {
    return QXJni::intStaticCell(bridgeClass, "getApiLevel");
}

float QXDevice::getBatteryPercent() const {
    // Java reports a fraction, so 0.42 becomes 42.
    return QXJni::floatStaticCell(deviceClass, "getBatteryPercent") * 100;
}

void QXDevice::flashlight(bool on) {
    QXJni::staticCall(deviceClass, "flashlight", on);
}

void QXDevice::impactFeedback(int style) {
    QXJni::staticCall(deviceClass, "impactFeedback", impactName(style));
}

}  // namespace qorvex
