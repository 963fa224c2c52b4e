#include "qorvex/foundation/values/QXInvocation.h"

namespace qorvex {

QXInvocation* QXInvocation::init(Ref* target, Selector selector) {
    setTarget(target);
    setSelector(selector);
    return this;
}

void QXInvocation::invoke() {
    if (target_ && selector_) (target_->*selector_)(argument_);
}

void QXInvocation::registerScriptHandler(const char* name) {
    scriptHandler_ = name ? name : "";
}

}  // namespace qorvex
