#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// Posted with a `QXValue` that holds the push token's text.
inline constexpr char QVApplicationDidRegisterForRemoteNotificationsWithDeviceTokenNotificationKey[] =
    "QVApplicationDidRegisterForRemoteNotificationsWithDeviceTokenNotificationKey";
/// For platforms whose token is binary; never posted on this one.
inline constexpr char QVApplicationDidRegisterForRemoteNotificationsWithDeviceTokenDataNotificationKey[] =
    "QVApplicationDidRegisterForRemoteNotificationsWithDeviceTokenDataNotificationKey";

/// Named notifications, for the rendering thread. A post calls its observers before it returns, in the order in which
/// they registered. Nothing is retained: an observer calls `removeAllObservers` from its destructor.
class QXNotificationCenter : public QXObject {
    QX_KIND(QXNotificationCenter, QXObject)
    QX_SINGLETON(QXNotificationCenter)

public:
    using Selector = void (Ref::*)(Ref*);

    /// With a `sender`, only posts of that object or of no object arrive, and both bring the sender.
    /// Registering the same target, name and sender again does nothing.
    void addObserver(Ref* target, Selector selector, const std::string& name, Ref* sender = nullptr);

    template <class T>
    void addObserver(Ref* target, void (T::*selector)(Ref*), const std::string& name, Ref* sender = nullptr) {
        addObserver(target, static_cast<Selector>(selector), name, sender);
    }

    /// Removes the target's first registration under `name`. A post that is under way still reaches it.
    void removeObserver(Ref* target, const std::string& name);
    /// Returns how many registrations went. Not even a post that is under way reaches the target afterwards.
    unsigned removeAllObservers(Ref* target);

    void postNotification(const std::string& name, Ref* object = nullptr);
};

}  // namespace qorvex
