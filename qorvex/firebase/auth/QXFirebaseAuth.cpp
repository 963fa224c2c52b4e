#include "qorvex/firebase/auth/QXFirebaseAuth.h"

#include "platform/firebase/ModuleInitializer.h"
#include "platform/firebase/auth/Auth.h"
#include "qorvex/firebase/QXFirebase.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"

namespace qorvex {
namespace {

using firebase::auth::Auth;

firebase::InitResult prepare_auth_callback(firebase::App* app, void* /*context*/) {
    auto result = firebase::InitResult::Failed;
    Auth::GetAuth(app, &result);
    return result;
}

RefPtr<QXFBAuthUser> wrap(firebase::auth::User* user) {
    auto wrapper = makeRef<QXFBAuthUser>();
    wrapper->init(user);
    return wrapper;
}

/// As the Java peer answers a sign-in that a sign-out has overtaken.
constexpr int cancelledCode = 1;

unsigned lowBits(const void* address) {
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(address));
}

void deliver(jlong handle, std::function<void(QXFirebaseAuth&)> reply) {
    QXEventDispatcher::post([handle, reply = std::move(reply)] {
        if (const auto bridge = LiveHandles<QXFirebaseAuth>::find(handle)) reply(*bridge);
    });
}

}  // namespace

QXFirebaseAuth::QXFirebaseAuth() {
    createPeer(this, "com/qorvex/firebase/QXFirebaseAuth");
    QXNotificationCenter::Instance()->addObserver(
        this, &QXFirebaseAuth::registerForRemoteDataNotifications,
        QVApplicationDidRegisterForRemoteNotificationsWithDeviceTokenDataNotificationKey);
}

QXFirebaseAuth::~QXFirebaseAuth() {
    QXNotificationCenter::Instance()->removeAllObservers(this);
    releaseNative();
}

void QXFirebaseAuth::prepareAuth() {
    firebase::App* app = QXFirebase::Instance()->app();
    if (!app) return;

    callStaticVoidMethod("prepareAuth");
    QX_DEBUG_LOG("Created the Firebase app %x.", lowBits(app));

    firebase::ModuleInitializer initializer;
    initializer.Initialize(app, nullptr, prepare_auth_callback);
    const auto result = initializer.InitializeLastResult();
    if (result.status() != firebase::FutureStatus::Complete) return;
    if (result.error() != 0) {
        QX_DEBUG_LOG("Failed to initialize Auth: %s", result.error_message().c_str());
        return;
    }

    auth_ = Auth::GetAuth(app);
    QX_DEBUG_LOG("Created the Auth %x class for the Firebase app.", lowBits(auth_));
    if (!auth_) return;

    if (auto* user = auth_->current_user()) {
        authUser_ = wrap(user);
    } else {
        QX_DEBUG_LOG("No user signed in at creation time.");
    }
    QXNotificationCenter::Instance()->addObserver(this, &QXFirebaseAuth::onReceiveRemoteNotification,
                                                  QVApplicationDidReceiveRemoteNotificationNotificationKey);
}

QXFBAuthUser* QXFirebaseAuth::currentAuthUser() {
    if (!auth_) return nullptr;
    if (auto* user = auth_->current_user()) authUser_ = wrap(user);
    return authUser_;
}

void QXFirebaseAuth::setAuthUser(firebase::auth::User* user) {
    if (!authUser_) authUser_ = wrap(user);
}

void QXFirebaseAuth::signInGoogle(const std::string& clientId, QXFBAuthBlock block) {
    requestSignIn("signInGoogle", Value(clientId), std::move(block));
}

void QXFirebaseAuth::signInApple(QXFBAuthBlock block) {
    requestSignIn("signInApple", Value(), std::move(block));
}

void QXFirebaseAuth::signInFacebook(const std::string& token, QXFBAuthBlock block) {
    requestSignIn("signInFacebook", Value(token), std::move(block));
}

void QXFirebaseAuth::signInAnonymously(QXFBAuthBlock block) {
    requestSignIn("signInAnonymously", Value(), std::move(block));
}

void QXFirebaseAuth::verifyPhoneNumber(const std::string& phoneNumber, QXFBAuthVerifyBlock block) {
    verifyBlock_ = std::move(block);
    callStaticVoidMethod("verifyPhoneNumber", Value(phoneNumber));
}

void QXFirebaseAuth::credentialWithVerificationCode(const std::string& code, QXFBAuthBlock block) {
    requestSignIn("credentialWithVerificationCode", Value(code), std::move(block));
}

void QXFirebaseAuth::requestSignIn(const std::string& method, const Value& argument, QXFBAuthBlock block) {
    signInBlock_ = std::move(block);
    signOutsBeforeSignIn_ = signOuts_;
    callStaticVoidMethod(method, argument);
}

bool QXFirebaseAuth::signOut() {
    // First, so that a sign-in on the backend's worker that has yet to make its user current no longer does. One that
    // has done so already is undone here, once its transaction has ended, and its success is then answered as a
    // cancellation.
    callStaticVoidMethod("signOut");
    if (auth_ && !auth_->SignOut()) return false;
    ++signOuts_;
    authUser_ = nullptr;
    return true;
}

// A block may make a new request, which replaces it, so each reply calls a copy.

void QXFirebaseAuth::didSignIn() {
    // The user whom it made current has been signed out since.
    if (signOuts_ != signOutsBeforeSignIn_) return didFailToSignIn(cancelledCode);
    // Held, because the block may ask for the current user, which releases this wrapper.
    const RefPtr<QXFBAuthUser> user = currentAuthUser();
    // So was the user of an earlier request, whose success comes after the kept block's request.
    if (auth_ && !user) return didFailToSignIn(cancelledCode);
    if (const auto block = signInBlock_) block(this, user, nullptr);
}

void QXFirebaseAuth::didFailToSignIn(int code) {
    if (const auto block = signInBlock_) block(this, nullptr, QXError::Create()->init("", code, {}));
}

void QXFirebaseAuth::didSendVerificationCode() {
    if (const auto block = verifyBlock_) block(this, nullptr);
}

extern "C" {

JNIEXPORT void JNICALL Java_com_qorvex_firebase_QXFirebaseAuth_nativeOnSignInSuccess(JNIEnv*, jclass, jlong handle) {
    deliver(handle, &QXFirebaseAuth::didSignIn);
}

JNIEXPORT void JNICALL Java_com_qorvex_firebase_QXFirebaseAuth_nativeOnSignInFail(JNIEnv*, jclass, jlong handle,
                                                                                  jint code) {
    deliver(handle, [code](QXFirebaseAuth& bridge) { bridge.didFailToSignIn(code); });
}

JNIEXPORT void JNICALL Java_com_qorvex_firebase_QXFirebaseAuth_nativeOnSuccess(JNIEnv*, jclass, jlong handle) {
    deliver(handle, &QXFirebaseAuth::didSendVerificationCode);
}

}  // extern "C"

}  // namespace qorvex
