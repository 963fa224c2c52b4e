#include "qorvex/runtime/device/QXAndroid.h"

#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {
namespace {

constexpr char androidClass[] = "com/qorvex/QXAndroid";

}  // namespace

void QXAndroid::speak(const std::string& text) {
    QXJni::staticCall(androidClass, "speak", text);
}

bool QXAndroid::hasPermission(const std::string& name) const {
    return QXJni::boolStaticCall(bridgeClass, "hasPermission", name);
}

void QXAndroid::moveTaskToBack(bool nonRoot) {
    QXJni::staticCall(bridgeClass, "sendMoveTaskToBack", nonRoot);
}

void QXAndroid::showSystemBar() {
    QXJni::staticCall(androidClass, "showSystemBar");
}

void QXAndroid::hideSystemBar() {
    QXJni::staticCall(androidClass, "hideSystemBar");
}

std::string QXAndroid::getPhoneNumber() const {
    return QXJni::stringStaticCall(androidClass, "phoneNumber");
}

void QXAndroid::openNewVersion(const std::string& url) {
    QXJni::staticCall(androidClass, "openNewVersion", url);
}

void QXAndroid::setBackground(const std::string& name) {
    QXJni::staticCall(androidClass, "setBackground", name);
}

std::string QXAndroid::getGCMSenderID() const {
    const std::lock_guard lock(senderIdMutex_);
    return senderId_;
}

void QXAndroid::setGCMSenderID(const std::string& senderId) {
    const std::lock_guard lock(senderIdMutex_);
    senderId_ = senderId;
}

}  // namespace qorvex
