#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/base/LiveHandles.h"
#include "qorvex/firebase/auth/QXFBAuthUser.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/QXObjectNative.h"

namespace firebase::auth {
class Auth;
}

namespace qorvex {

class QXError;
class QXFirebaseAuth;

/// Posted with a push message.
inline constexpr char QVApplicationDidReceiveRemoteNotificationNotificationKey[] =
    "QVApplicationDidReceiveRemoteNotificationNotificationKey";

/// Gets a user or an error; neither, when `prepareAuth` has not succeeded.
using QXFBAuthBlock = std::function<void(QXFirebaseAuth*, QXFBAuthUser*, QXError*)>;
using QXFBAuthVerifyBlock = std::function<void(QXFirebaseAuth*, QXError*)>;

/// Signing in. The Java peer runs the flows, and the SDK says who is signed in.
///
/// One sign-in block and one verification block are kept. A request replaces the earlier block, which is then never
/// called, and a reply does not clear it. Requests are made, and blocks are called, on the rendering thread.
class QXFirebaseAuth : public QXObject, public QXObjectNative {
    QX_KIND(QXFirebaseAuth, QXObject)
    QX_SINGLETON(QXFirebaseAuth)

public:
    QXFirebaseAuth();
    ~QXFirebaseAuth() override;

    /// A user of an earlier launch stays signed in. It does nothing while `QXFirebase` has no app.
    virtual void prepareAuth();

    /// Null while nobody is signed in. Each call makes a new wrapper and releases the last, so retain one to keep it.
    QXFBAuthUser* currentAuthUser();
    /// Does nothing while a user is kept.
    void setAuthUser(firebase::auth::User* user);

    virtual void signInGoogle(const std::string& clientId, QXFBAuthBlock block);
    virtual void signInApple(QXFBAuthBlock block);
    virtual void signInFacebook(const std::string& token, QXFBAuthBlock block);
    virtual void signInAnonymously(QXFBAuthBlock block);

    /// Has a code sent, with which `credentialWithVerificationCode` then signs in.
    virtual void verifyPhoneNumber(const std::string& phoneNumber, QXFBAuthVerifyBlock block);
    virtual void credentialWithVerificationCode(const std::string& code, QXFBAuthBlock block);

    /// Whether the user is signed out: false when that could not be stored, on a full disk or while another process
    /// keeps the store busy, and the user then stays signed in. Either way a sign-in that is still under way fails,
    /// with the code of a cancelled one, and so does one whose success is still on its way.
    [[nodiscard]] bool signOut();
    [[nodiscard]] bool revokeAccess() { return signOut(); }

    // Only stored.
    virtual std::string getVerificationID() const { return verificationID_; }
    virtual void setVerificationID(std::string id) { verificationID_ = std::move(id); }
    virtual bool isAppVerificationDisabledForTesting() const { return appVerificationDisabledForTesting_; }
    virtual void setAppVerificationDisabledForTesting(bool disabled) { appVerificationDisabledForTesting_ = disabled; }

    // The Java peer's replies.
    void didSignIn();
    void didFailToSignIn(int code);
    void didSendVerificationCode();

private:
    void requestSignIn(const std::string& method, const Value& argument, QXFBAuthBlock block);

    // Only a platform that verifies phones by silent push has a use for these.
    void onReceiveRemoteNotification(Ref*) {}
    void registerForRemoteDataNotifications(Ref*) {}

    LiveHandles<QXFirebaseAuth>::Entry liveHandle_{this};
    firebase::auth::Auth* auth_ = nullptr;
    RefPtr<QXFBAuthUser> authUser_;
    std::string verificationID_;
    bool appVerificationDisabledForTesting_ = false;
    QXFBAuthBlock signInBlock_;
    QXFBAuthVerifyBlock verifyBlock_;
    /// Those that were stored, and their count when the kept block's sign-in was asked for.
    unsigned signOuts_ = 0;
    unsigned signOutsBeforeSignIn_ = 0;
};

}  // namespace qorvex
