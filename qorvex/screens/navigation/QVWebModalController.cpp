#include "qorvex/screens/navigation/QVWebModalController.h"

#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {

QVWebModalController* QVWebModalController::init(QVWebModalStyle style) {
    webModalStyle_ = style;
    return this;
}

void QVWebModalController::show() {
    QXJni::staticCall("com/qorvex/ui/QVWebModalController", "show", url_);
}

}  // namespace qorvex
