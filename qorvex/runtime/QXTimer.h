#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXDate;

enum class QXTimerType { Foreground = 0, Background = 1 };

/// Delayed and repeating callbacks on the engine's scheduler, for the rendering thread.
///
/// The static operations do the work. A timer object only describes a call: on this platform nothing fires it.
class QXTimer : public QXObject {
    QX_CLASS(QXTimer, QXObject)

public:
    using Callback = std::function<void(float elapsed)>;
    using Selector = void (Ref::*)(Ref*);

    // `target` is only an address that, with `key`, names the callback; it is not retained. When it is the address of
    // a node, removing that node with clean-up drops the callback.

    static void scheduleOnce(Callback callback, void* target, float seconds,
                             const std::string& key = "QXTimer::scheduleOnce");
    static void scheduleRepeatForever(Callback callback, void* target, float seconds,
                                      const std::string& key = "QXTimer::scheduleRepeatForever");
    static void unschedule(const std::string& key, void* target);
    /// Stops the target's per-frame update only; its keyed callbacks go on.
    static void unschedule(void* target);

    /// The caller owns the result. Despite the names, nothing is scheduled.
    static QXTimer* scheduledForegroundTimerWithTimeInterval(int64_t interval, Ref* target, Selector selector,
                                                             Ref* userInfo, bool repeats);
    static QXTimer* scheduledBackgroundTimerWithTimeInterval(int64_t interval, Ref* target, Selector selector,
                                                             Ref* userInfo, bool repeats);

    using Super::init;
    virtual QXTimer* init(QXTimerType type);
    /// Neither `target` nor `userInfo` is retained.
    virtual QXTimer* initWithFireDate(QXDate* date, int64_t interval, Ref* target, Selector selector, Ref* userInfo,
                                      bool repeats);

    virtual QXDate* getFireDate() const { return fireDate_; }
    virtual void setFireDate(QXDate* date);
    virtual Ref* getTarget() const { return target_; }
    virtual void setTarget(Ref* target) { target_ = target; }
    virtual Selector getSelector() const { return selector_; }
    virtual void setSelector(Selector selector) { selector_ = selector; }
    virtual bool isRepectes() const { return repeats_; }
    QXTimerType getType() const { return type_; }
    int64_t timeInterval() const { return timeInterval_; }
    Ref* userInfo() const { return userInfo_; }

    /// Calls the selector on the target with the user info, if both are set.
    void invoke();

    // There is no platform timer behind the object, so these do nothing.
    void fire() {}
    void invalidate() {}
    void* _createInternal() { return nullptr; }
    void _releaseInternal() {}
    void _fireInternal() {}

private:
    RefPtr<QXDate> fireDate_;
    Ref* target_ = nullptr;
    Selector selector_ = nullptr;
    Ref* userInfo_ = nullptr;
    int64_t timeInterval_ = 0;
    int64_t backgroundTask_ = 0;
    QXTimerType type_ = QXTimerType::Foreground;
    bool repeats_ = false;
};

}  // namespace qorvex
