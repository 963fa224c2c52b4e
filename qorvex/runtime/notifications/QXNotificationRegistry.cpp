/*
 * Keeps one ordered list of registrations and delivers posts to the matching ones synchronously,
 * in the order in which they were added. A post walks a private copy of the matches, so a handler
 * may register, unregister or post again. The copies under way are tracked as well, because a
 * target that is going away has to be blanked out in them too.
 */
#include "qorvex/runtime/notifications/QXNotificationRegistry.h"

#include <algorithm>

namespace qorvex {
namespace {

QXNotificationRegistry* sharedRegistry = nullptr;

// The predicate holds `name` by reference, so it may not outlive the caller's string.
auto isRegistrationOf(Ref* target, const std::string& name) {
    return [target, &name](const QXNotificationEntry* entry) {
        return entry->getTarget() == target && entry->getName() == name;
    };
}

bool receives(const QXNotificationEntry& entry, const std::string& name, Ref* sender) {
    // Null on either side matches any sender. An entry for sender A gets posts from A and posts
    // without a sender, but none from B.
    const bool acceptsSender = !sender || !entry.getSender() || entry.getSender() == sender;
    return entry.getName() == name && acceptsSender && entry.getHandler() == 0;
}

}  // namespace

QXNotificationRegistry* QXNotificationRegistry::getInstance() {
    if (!sharedRegistry) sharedRegistry = new QXNotificationRegistry;
    return sharedRegistry;
}

void QXNotificationRegistry::destroyInstance() {
    if (auto* registry = std::exchange(sharedRegistry, nullptr)) registry->release();
}

bool QXNotificationRegistry::observerExisted(Ref* target, const std::string& name, Ref* sender) const {
    return std::ranges::any_of(observers_, [&](const QXNotificationEntry* entry) {
        // The sender has to be identical here, null included. A target registered once for A and
        // once for null therefore gets two calls when A posts.
        return isRegistrationOf(target, name)(entry) && entry->getSender() == sender;
    });
}

void QXNotificationRegistry::addObserver(Ref* target, Selector selector, const std::string& name, Ref* sender) {
    // The selector is not compared, so adding the same target, name and sender with another
    // selector changes nothing.
    if (observerExisted(target, name, sender)) return;
    observers_.push_back(makeRef<QXNotificationEntry>(target, selector, name, sender));
}

void QXNotificationRegistry::removeObserver(Ref* target, const std::string& name) {
    const auto first = std::ranges::find_if(observers_, isRegistrationOf(target, name));
    if (first != observers_.end()) observers_.erase(first);
}

unsigned QXNotificationRegistry::removeAllObservers(Ref* target) {
    const auto isOfTarget = [target](const QXNotificationEntry* entry) { return entry->getTarget() == target; };
    const size_t count = std::erase_if(observers_, isOfTarget);

    // The caller is usually the target's destructor. A post may even hold entries that were removed earlier.
    for (const Entries* post : posts_) {
        for (QXNotificationEntry* entry : *post) {
            if (isOfTarget(entry)) entry->forgetTarget();
        }
    }
    return static_cast<unsigned>(count);
}

void QXNotificationRegistry::registerScriptObserver(Ref* target, int handler, const std::string& name) {
    // Without this check a duplicate would make `addObserver` return early, and the handler would
    // land on whichever entry is last.
    if (observerExisted(target, name, nullptr)) return;
    addObserver(target, nullptr, name, nullptr);
    observers_.back()->setHandler(handler);
}

void QXNotificationRegistry::unregisterScriptObserver(Ref* target, const std::string& name) {
    std::erase_if(observers_, isRegistrationOf(target, name));
}

int QXNotificationRegistry::getObserverHandlerByName(const std::string& name) const {
    const auto first = std::ranges::find(observers_, name, &QXNotificationEntry::getName);
    return name.empty() || first == observers_.end() ? 0 : (*first)->getHandler();
}

void QXNotificationRegistry::postNotification(const std::string& name, Ref* sender) {
    // A handler may call `destroyInstance`, and `posts_` is still needed after the loop.
    const RefPtr<QXNotificationRegistry> self = this;
    Entries recipients;
    for (QXNotificationEntry* entry : observers_) {
        if (receives(*entry, name, sender)) recipients.emplace_back(entry);
    }

    posts_.push_back(&recipients);
    // An entry dropped by `removeObserver` during the loop is still called, since the copy retains
    // it.
    for (const QXNotificationEntry* entry : recipients) entry->performSelector(sender);
    posts_.pop_back();
}

}  // namespace qorvex
