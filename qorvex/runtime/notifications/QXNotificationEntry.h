#pragma once

#include <string>
#include <utility>

#include "qorvex/runtime/notifications/QXNotificationCenter.h"

namespace qorvex {

/// One registration with the notification centre. It retains neither its target nor its sender.
class QXNotificationEntry : public Ref {
public:
    using Selector = QXNotificationCenter::Selector;

    QXNotificationEntry(Ref* target, Selector selector, std::string name, Ref* sender)
        : target_(target), selector_(selector), name_(std::move(name)), sender_(sender) {}

    Ref* getTarget() const { return target_; }
    Selector getSelector() const { return selector_; }
    const std::string& getName() const { return name_; }
    Ref* getSender() const { return sender_; }

    /// 0 for a native observer, otherwise the id of a script's handler.
    int getHandler() const { return handler_; }
    void setHandler(int handler) { handler_ = handler; }

    /// Calls the target with `object`, or with the sender when that is null.
    void performSelector(Ref* object) const {
        if (target_ && selector_) (target_->*selector_)(object ? object : sender_);
    }

    /// For a target that is going away while a post may still hold this entry.
    void forgetTarget() { target_ = nullptr; }

private:
    Ref* target_;
    Selector selector_;
    std::string name_;
    Ref* sender_;
    int handler_ = 0;
};

}  // namespace qorvex
