#include "qorvex/runtime/notifications/QXLocalNotification.h"

#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/values/QXDate.h"

namespace qorvex {

std::string QXLocalNotificationDefaultSoundName() {
    return "QXLocalNotificationDefaultSoundName";
}

QXLocalNotification* QXLocalNotification::init(const std::string& identifier, const std::string& alertTitle,
                                               const std::string& alertBody, QXDate* fireDate,
                                               const std::string& soundName) {
    setIdentifier(identifier);
    setAlertTitle(alertTitle);
    setAlertBody(alertBody);
    setFireDate(fireDate);
    setSoundName(soundName);
    return this;
}

QXLocalNotification* QXLocalNotification::clone() const {
    auto* copy = Create()->init(identifier_, alertTitle_, alertBody_, fireDate_, soundName_);
    copy->setHasAction(hasAction_);
    copy->setAlertAction(alertAction_);
    copy->setApplicationIconBadgeNumber(badgeNumber_);
    copy->setUserInfo(userInfo_);
    return copy;
}

void QXLocalNotification::setFireDate(QXDate* date) {
    if (date != fireDate_) fireDate_ = date ? date->clone() : nullptr;
}

void QXLocalNotification::setUserInfo(QXDictionary* userInfo) {
    if (userInfo != userInfo_) userInfo_ = userInfo ? userInfo->clone() : nullptr;
}

}  // namespace qorvex
