#pragma once

#include <string>
#include <vector>

#include "qorvex/runtime/notifications/QXNotificationEntry.h"

namespace qorvex {

/// The registrations behind `QXNotificationCenter`, which describes the operations that they share.
class QXNotificationRegistry : public Ref {
public:
    using Selector = QXNotificationCenter::Selector;

    static QXNotificationRegistry* getInstance();
    static QXNotificationRegistry* sharedNotificationCenter() { return getInstance(); }
    /// The next `getInstance` makes an empty registry.
    static void destroyInstance();
    static void purgeNotificationCenter() { destroyInstance(); }

    bool observerExisted(Ref* target, const std::string& name, Ref* sender) const;
    void addObserver(Ref* target, Selector selector, const std::string& name, Ref* sender);
    void removeObserver(Ref* target, const std::string& name);
    unsigned removeAllObservers(Ref* target);

    /// A script observer can be looked up by name, but no post calls it.
    void registerScriptObserver(Ref* target, int handler, const std::string& name);
    /// Removes every registration of the target under `name`, native ones too.
    void unregisterScriptObserver(Ref* target, const std::string& name);
    /// The handler of the first registration under `name`, or 0.
    int getObserverHandlerByName(const std::string& name) const;

    void postNotification(const std::string& name, Ref* sender = nullptr);

private:
    using Entries = std::vector<RefPtr<QXNotificationEntry>>;

    Entries observers_;
    /// What each post under way is walking, outermost first.
    std::vector<const Entries*> posts_;
};

}  // namespace qorvex
