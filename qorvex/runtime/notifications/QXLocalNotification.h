#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXDate;
class QXDictionary;

/// The sound name that stands for the platform's own notification sound.
std::string QXLocalNotificationDefaultSoundName();

/// A notification for the platform to show later; hand it to `QVApplication::scheduleLocalNotification`. This platform
/// uses only the identifier, the title, the body, the sound and the fire date.
class QXLocalNotification : public QXObject, public Clonable {
    QX_CLASS(QXLocalNotification, QXObject)

public:
    using Super::init;
    virtual QXLocalNotification* init(const std::string& identifier, const std::string& alertTitle,
                                      const std::string& alertBody, QXDate* fireDate, const std::string& soundName);

    QXLocalNotification* clone() const override;

    virtual std::string getIdentifier() const { return identifier_; }
    virtual void setIdentifier(const std::string& identifier) { identifier_ = identifier; }

    /// Without a date the notification is shown at once.
    virtual QXDate* getFireDate() const { return fireDate_; }
    /// Keeps a copy.
    virtual void setFireDate(QXDate* date);

    virtual std::string getAlertTitle() const { return alertTitle_; }
    virtual void setAlertTitle(const std::string& title) { alertTitle_ = title; }

    virtual std::string getAlertBody() const { return alertBody_; }
    virtual void setAlertBody(const std::string& body) { alertBody_ = body; }

    virtual bool isHasAction() const { return hasAction_; }
    virtual void setHasAction(bool hasAction) { hasAction_ = hasAction; }

    virtual std::string getAlertAction() const { return alertAction_; }
    virtual void setAlertAction(const std::string& action) { alertAction_ = action; }

    virtual std::string getSoundName() const { return soundName_; }
    virtual void setSoundName(const std::string& name) { soundName_ = name; }

    virtual int getApplicationIconBadgeNumber() const { return badgeNumber_; }
    virtual void setApplicationIconBadgeNumber(int number) { badgeNumber_ = number; }

    virtual QXDictionary* getUserInfo() const { return userInfo_; }
    /// Keeps a deep copy.
    virtual void setUserInfo(QXDictionary* userInfo);

    // This platform has no notification object of its own to wrap.
    virtual QXLocalNotification* init(void* /*internal*/) { return this; }
    virtual void* getInternal() const { return nullptr; }
    void* _createInternal() { return nullptr; }
    void _releaseInternal() {}

private:
    std::string identifier_;
    RefPtr<QXDate> fireDate_;
    std::string alertTitle_;
    std::string alertBody_;
    bool hasAction_ = true;
    std::string alertAction_;
    std::string soundName_;
    int badgeNumber_ = 0;
    RefPtr<QXDictionary> userInfo_;
};

}  // namespace qorvex
