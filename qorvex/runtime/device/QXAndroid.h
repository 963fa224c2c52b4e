#pragma once

#include <mutex>
#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The calls that only Android has.
class QXAndroid : public QXObject {
    QX_KIND(QXAndroid, QXObject)
    QX_SINGLETON(QXAndroid)

public:
    /// Called at launch; there is nothing to prepare.
    void prepareAndroid() {}

    void speak(const std::string& text);
    bool hasPermission(const std::string& name) const;
    /// Sends the app to the background; `nonRoot` allows that from any of its activities.
    void moveTaskToBack(bool nonRoot);
    void showSystemBar();
    void hideSystemBar();
    std::string getPhoneNumber() const;
    /// Opens the address from which a newer version of the app can be had.
    void openNewVersion(const std::string& url);
    void setBackground(const std::string& name);

    /// The sender id for push messages. Any thread may use it.
    virtual std::string getGCMSenderID() const;
    virtual void setGCMSenderID(const std::string& senderId);

private:
    mutable std::mutex senderIdMutex_;
    std::string senderId_;
};

}  // namespace qorvex
