/*
 * Forwards delayed and repeating callbacks to the engine's scheduler, which files them under a
 * target address and a key. Timer objects take a separate path: the two factories chain `init` and
 * `initWithFireDate` to fill in a description of a call, and nothing here passes it to the
 * scheduler. The call happens when some code uses `invoke`.
 */
#include "qorvex/runtime/QXTimer.h"

#include "platform/engine/app/Director.h"
#include "platform/engine/app/Scheduler.h"
#include "qorvex/foundation/values/QXDate.h"

namespace qorvex {
namespace {

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}

}  // namespace

// A repeat count of 0 asks for no further runs after the first one.
void QXTimer::scheduleOnce(Callback callback, void* target, float seconds, const std::string& key) {
    scheduler().schedule(target, key, std::move(callback), {.interval = seconds, .repeat = 0});
}

void QXTimer::scheduleRepeatForever(Callback callback, void* target, float seconds, const std::string& key) {
    scheduler().schedule(target, key, std::move(callback), {.interval = seconds, .repeat = Scheduler::repeatForever});
}

// Both values must match those given when scheduling. A caller who left the key out then has to
// pass the default, such as "QXTimer::scheduleOnce", here.
void QXTimer::unschedule(const std::string& key, void* target) {
    scheduler().unschedule(target, key);
}

void QXTimer::unschedule(void* target) {
    scheduler().unscheduleUpdate(target);
}

// `init` sets the type and `initWithFireDate` leaves it alone, so the type survives the chain. The
// fire date stays null.
QXTimer* QXTimer::scheduledForegroundTimerWithTimeInterval(int64_t interval, Ref* target, Selector selector,
                                                           Ref* userInfo, bool repeats) {
    return New()
        ->init(QXTimerType::Foreground)
        ->initWithFireDate(nullptr, interval, target, selector, userInfo, repeats);
}

QXTimer* QXTimer::scheduledBackgroundTimerWithTimeInterval(int64_t interval, Ref* target, Selector selector,
                                                           Ref* userInfo, bool repeats) {
    return New()
        ->init(QXTimerType::Background)
        ->initWithFireDate(nullptr, interval, target, selector, userInfo, repeats);
}

QXTimer* QXTimer::init(QXTimerType type) {
    type_ = type;
    if (type == QXTimerType::Background) backgroundTask_ = 0;
    return this;
}

QXTimer* QXTimer::initWithFireDate(QXDate* date, int64_t interval, Ref* target, Selector selector, Ref* userInfo,
                                   bool repeats) {
    repeats_ = repeats;
    timeInterval_ = interval;
    setFireDate(date);
    userInfo_ = userInfo;
    setTarget(target);
    setSelector(selector);
    return this;
}

void QXTimer::setFireDate(QXDate* date) {
    fireDate_ = date;
}

// Reads neither the interval nor the repeat flag, so one call runs the selector once. Target and
// user info are plain pointers and must still be alive here.
void QXTimer::invoke() {
    if (target_ && selector_) (target_->*selector_)(userInfo_);
}

}  // namespace qorvex
