#include "qorvex/ui/controls/QVControl.h"

#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/values/QXInvocation.h"

namespace qorvex {
namespace {

constexpr int controlTouchPriority = -128;
constexpr QVControlEvents lastEventBit = 1 << 13;

}  // namespace

QVControl::QVControl() : dispatchTable_(adopt(QXDictionary::New())) {
    QVLayer::setTouchPriority(controlTouchPriority);
}

QVControl* QVControl::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

void QVControl::addTargetActionForEachEvent(Ref* target, Action action, QVControlEvents events) {
    for (QVControlEvents event = 1; event <= lastEventBit; event <<= 1) {
        if (events & event) addTargetActionForControlEvent(target, action, event);
    }
}

void QVControl::addTargetActionForControlEvent(Ref* target, Action action, QVControlEvents event) {
    dispatchListforControlEvent(event)->addObject(invocationWithTargetActionForControlEvent(target, action, event));
}

QXInvocation* QVControl::invocationWithTargetActionForControlEvent(Ref* target, Action action, QVControlEvents) {
    QXInvocation* invocation = QXInvocation::Create()->init(target, action);
    invocation->setArgument(this);
    return invocation;
}

QXArray* QVControl::dispatchListforControlEvent(QVControlEvents event) {
    const auto key = static_cast<long>(event);
    auto* list = kindCast<QXArray>(dispatchTable_->objectForKey(key));
    if (!list) {
        list = QXArray::createWithCapacity(1);
        dispatchTable_->setObject(key, list);
    }
    return list;
}

void QVControl::sendActionsForControlEvents(QVControlEvents events) {
    const RefPtr held(this);
    for (QVControlEvents event = 1; event <= lastEventBit; event <<= 1) {
        if (!(events & event)) continue;
        // What a target registers meanwhile waits for the next event.
        const QXArray* list = dispatchListforControlEvent(event);
        for (long index = 0, count = list->count(); index < count; ++index) {
            if (auto* invocation = kindCast<QXInvocation>(list->getObjectAtIndex(index))) invocation->invoke();
        }
    }
}

}  // namespace qorvex
