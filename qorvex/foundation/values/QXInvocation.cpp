#include "qorvex/foundation/values/QXInvocation.h"

namespace qorvex {

QXInvocation* QXInvocation::init(Ref* target, Selector selector) {
    setTarget(target);
    setSelector(selector);
    return this;
}

// The sanitizer looks for a `Ref` where the selector has already moved `this` to, and so wrongly rejects a target
// whose first base is another class.
[[gnu::no_sanitize("vptr")]] void QXInvocation::invoke() {
    if (target_ && selector_) (target_->*selector_)(argument_);
}

void QXInvocation::registerScriptHandler(const char* name) {
    scriptHandler_ = name ? name : "";
}

}  // namespace qorvex
