/*
 * Connects an alert to a dialog on the Java side. The constructor creates the Java peer, `init`
 * stores the texts, and `show` sends them across. A press comes back through the JNI function at
 * the end, is posted to the event dispatcher, and reaches the callback and the delegate through
 * `report`. Until then a native alert is kept alive by two references, the one from its creation
 * and `self_`, which are given up separately.
 */
#include "qorvex/ui/overlays/QVAlert.h"

#include <utility>

#include "platform/engine/actions/CallFunction.h"
#include "platform/engine/actions/ScaleTo.h"
#include "platform/engine/actions/Sequence.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {
namespace {

constexpr char javaClass[] = "com/qorvex/ui/QVAlert";

constexpr float swellScale = 1.2f;
constexpr float swellSeconds = 0.28f;
constexpr float shrinkSeconds = 0.14f;

}  // namespace

struct QVAlert::JavaPeer {
    jni::GlobalRef object;
};

// `handle_` is declared before `javaPeer_` and so is already registered when Java first hears of
// the alert.
QVAlert::QVAlert() : javaPeer_(new JavaPeer{QXJni::internalStaticCall(javaClass, "createAlert", this)}) {}

// Defaulted here and not in the header, because `unique_ptr` needs the complete `JavaPeer` to
// delete it.
QVAlert::~QVAlert() = default;

QVAlert* QVAlert::init(QVAlertType type, const std::string& title, const std::string& message,
                       const std::string& leftButton) {
    return init(type, title, message, leftButton, "", nullptr);
}

QVAlert* QVAlert::init(QVAlertType type, const std::string& title, const std::string& message,
                       const std::string& leftButton, const std::string& rightButton) {
    return init(type, title, message, leftButton, rightButton, nullptr);
}

QVAlert* QVAlert::init(QVAlertType type, const std::string& title, const std::string& message,
                       const std::string& leftButton, Callback callback) {
    return init(type, title, message, leftButton, "", std::move(callback));
}

QVAlert* QVAlert::init(QVAlertType type, const std::string& title, const std::string& message,
                       const std::string& leftButton, const std::string& rightButton, Callback callback) {
    // Unlike the texts, the callback is replaced each time, so a later `init` without one clears
    // it.
    callback_ = std::move(callback);
    alertType_ = type;
    if (!title.empty()) title_ = title;
    if (!message.empty()) message_ = message;
    if (!leftButton.empty()) leftButtonTitle_ = leftButton;
    if (!rightButton.empty()) rightButtonTitle_ = rightButton;
    // The alert owns itself on purpose, since the caller need not keep it. Nothing but an answer
    // breaks this cycle.
    if (type == QVAlertType::Native) self_ = this;
    return this;
}

void QVAlert::ignoreBackKey() {
    jni::Method::findStatic(javaClass, "ignoreBackKey", "(Ljava/lang/Object;)V").call(javaPeer_->object);
}

void QVAlert::show() {
    if (alertType_ != QVAlertType::Native) return;
    QXDictionary* contents = QXDictionary::Create();
    // An empty text is left out altogether, so its key is missing from the dictionary.
    const auto add = [contents](const char* key, const std::string& text) {
        if (!text.empty()) contents->setObject(key, QXString::create(text));
    };
    add("title", title_);
    add("message", message_);
    add("left_button_title", leftButtonTitle_);
    add("right_button_title", rightButtonTitle_);
    QXJni::staticCall(javaClass, "showAlert", javaPeer_->object, contents);
}

void QVAlert::select(const std::string& title) {
    const RefPtr held(this);
    report(title);
    // The first call gives up the creation reference, and a second one drops `self_`. `held` keeps
    // the alert alive to the end, as either may be the last.
    if (!releaseCreationReference()) self_.reset();
}

void QVAlert::nativeClickedButtonAtTitle(int64_t handle, const std::string& title) {
    // The task carries the handle and not a pointer, because the alert may be gone by the time the
    // task runs.
    QXEventDispatcher::post([ticket = LiveHandles<QVAlert>::Ticket(handle), title] {
        const RefPtr<QVAlert> alert = ticket.find();
        // An empty `self_` means that the alert has been answered already, so a repeated press is
        // not reported.
        if (!alert || !alert->self_) return;
        // Reset before the report: a callback may call `init` again, which sets `self_` anew, and
        // a reset afterwards would undo that.
        alert->self_.reset();
        alert->report(title);
        alert->releaseCreationReference();
    });
}

void QVAlert::report(const std::string& title) {
    // A copy, because the callback may fill the alert anew.
    if (const Callback callback = callback_) callback(this, title);
    // Read after the callback, so a delegate that the callback sets or clears already counts.
    if (delegate_) delegate_->alertClickedButtonAtTitle(this, title);
}

bool QVAlert::releaseCreationReference() {
    // The exchange clears the flag as it reads it, so the creation reference is released once,
    // however often this is called.
    if (!std::exchange(holdsCreationReference_, false)) return false;
    release();
    return true;
}

void QVAlert::removeWithAnimation() {
    if (!popupNode_) return;
    // A strong reference would close a cycle from the alert through its popup node and the action
    // back to the alert.
    const auto remove = [self = WeakRef(this)] {
        if (const auto alert = self.lock()) alert->removeFromParent();
    };
    // Removal follows after 0.42 seconds: 0.28 to swell and 0.14 to shrink.
    popupNode_->runAction(Sequence::create(
        {ScaleTo::create(swellSeconds, swellScale), ScaleTo::create(shrinkSeconds, 0), CallFunction::create(remove)}));
}

void QVAlert::onMenuItem(Ref*) {
    removeWithAnimation();
}

}  // namespace qorvex

// The Java runtime looks this function up by its name, which spells out package, class and method,
// so a rename on either side must be matched on the other.
extern "C" JNIEXPORT void JNICALL Java_com_qorvex_ui_QVAlert_nativeClickedButtonAtTitle(JNIEnv*, jclass, jlong handle,
                                                                                        jstring title) {
    qorvex::QVAlert::nativeClickedButtonAtTitle(handle, engine::jni::toString(title));
}
