#include "qorvex/runtime/notifications/QXNotificationCenter.h"

#include "qorvex/runtime/notifications/QXNotificationRegistry.h"

namespace qorvex {

void QXNotificationCenter::addObserver(Ref* target, Selector selector, const std::string& name, Ref* sender) {
    QXNotificationRegistry::getInstance()->addObserver(target, selector, name, sender);
}

void QXNotificationCenter::removeObserver(Ref* target, const std::string& name) {
    QXNotificationRegistry::getInstance()->removeObserver(target, name);
}

unsigned QXNotificationCenter::removeAllObservers(Ref* target) {
    return QXNotificationRegistry::getInstance()->removeAllObservers(target);
}

void QXNotificationCenter::postNotification(const std::string& name, Ref* object) {
    QXNotificationRegistry::getInstance()->postNotification(name, object);
}

}  // namespace qorvex
