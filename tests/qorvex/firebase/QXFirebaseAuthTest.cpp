#include "platform/engine/base/RenderingThread.h"
#include "platform/firebase/auth/Auth.h"
#include "qorvex/firebase/QXFirebase.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "qorvex/foundation/values/QXError.h"
#include "tests/support/FrameworkTest.h"
#include "tools/drive/LocalAccount.h"

namespace qorvex {
namespace {

using testing::HasSubstr;

class QXFirebaseAuthTest : public support::FrameworkTest {
protected:
    static QXFirebaseAuth* auth() { return QXFirebaseAuth::Instance(); }

    static void prepare() {
        QXFirebase::Instance()->appCreate("", "");
        auth()->prepareAuth();
    }

    /// Notes the uid, "error CODE" or "nobody".
    QXFBAuthBlock noteReply() {
        return [this](QXFirebaseAuth* bridge, QXFBAuthUser* user, QXError* error) {
            EXPECT_TRUE(isRenderingThread());
            // This releases the bridge's own hold on `user`.
            bridge->currentAuthUser();
            reply_ = user ? user->uid() : error ? "error " + std::to_string(error->code()) : "nobody";
        };
    }

    std::string awaitReply() {
        EXPECT_TRUE(runUntil([this] { return !reply_.empty(); }));
        return std::exchange(reply_, "");
    }

    std::string answer(const char* button) {
        tapText(button);
        return awaitReply();
    }

private:
    std::string reply_;
};

TEST_F(QXFirebaseAuthTest, AUserStaysSignedInAcrossLaunchesUntilSigningOut) {
    prepare();
    switch (restartCount()) {
    case 0: {
        EXPECT_EQ(auth()->currentAuthUser(), nullptr);
        auth()->signInGoogle("client", noteReply());
        EXPECT_THAT(dialog().value().message, HasSubstr("only on this computer"));
        const std::string uid = answer("Continue");
        EXPECT_EQ(uid, auth()->currentAuthUser()->uid());
        return restart();
    }
    case 1:
        ASSERT_NE(auth()->currentAuthUser(), nullptr);
        EXPECT_EQ(auth()->currentAuthUser()->providerId(), "google.com");
        auth()->signOut();
        EXPECT_EQ(auth()->currentAuthUser(), nullptr);
        return restart();
    default: EXPECT_EQ(auth()->currentAuthUser(), nullptr);
    }
}

TEST_F(QXFirebaseAuthTest, EachProviderHasOneLastingAccount) {
    prepare();
    auth()->signInApple(noteReply());
    const std::string apple = answer("Continue");
    auth()->signInFacebook("token", noteReply());
    const std::string facebook = answer("Continue");
    auth()->revokeAccess();
    auth()->signInApple(noteReply());

    EXPECT_EQ(answer("Continue"), apple);
    EXPECT_NE(facebook, apple);
}

TEST_F(QXFirebaseAuthTest, OnlyTheLatestBlockHearsOfACancelledSignIn) {
    prepare();
    auth()->signInAnonymously([](auto...) { ADD_FAILURE(); });
    auth()->signInAnonymously(noteReply());

    EXPECT_EQ(answer("Cancel"), "error 1");
    EXPECT_EQ(answer("Cancel"), "error 1");
    EXPECT_EQ(auth()->currentAuthUser(), nullptr);
}

TEST_F(QXFirebaseAuthTest, ASignInThatCannotBeStoredFails) {
    prepare();
    std::filesystem::create_directory(dataDirectory() / "cloud.sqlite");
    auth()->signInApple(noteReply());
    EXPECT_EQ(answer("Continue"), "error 3");
}

TEST_F(QXFirebaseAuthTest, APhoneSignsInOnlyWithItsCode) {
    prepare();
    bool isSent = false;
    auth()->verifyPhoneNumber("+821012345678", [&](QXFirebaseAuth*, QXError* error) { isSent = !error; });
    ASSERT_TRUE(runUntil([&] { return isSent; }));
    const std::string message = dialog().value().message;
    const std::string code = message.substr(message.rfind('\n') + 1);

    auth()->credentialWithVerificationCode(code + "0", noteReply());
    EXPECT_EQ(awaitReply(), "error 2");
    auth()->credentialWithVerificationCode(code, noteReply());
    awaitReply();
    ASSERT_NE(auth()->currentAuthUser(), nullptr);
    EXPECT_EQ(auth()->currentAuthUser()->providerId(), "phone");
}

TEST_F(QXFirebaseAuthTest, WithoutAnAppNobodyIsSignedIn) {
    drive::useLocalAccount("u1");
    auth()->prepareAuth();
    EXPECT_EQ(auth()->currentAuthUser(), nullptr);
    auth()->signInApple(noteReply());
    EXPECT_EQ(answer("Continue"), "nobody");
}

TEST_F(QXFirebaseAuthTest, EachLookMakesANewWrapperAndAKeptUserIsNotOverridden) {
    drive::useLocalAccount("u1");
    prepare();
    const RefPtr<QXFBAuthUser> first = auth()->currentAuthUser();
    EXPECT_NE(auth()->currentAuthUser(), first.get());
    EXPECT_EQ(first->getReferenceCount(), 1u);

    auto* sdk = firebase::auth::Auth::GetAuth(QXFirebase::Instance()->app());
    drive::useLocalAccount("u2");
    auth()->setAuthUser(sdk->current_user());
    sdk->SignOut();
    EXPECT_EQ(auth()->currentAuthUser()->uid(), "u1");
}

}  // namespace
}  // namespace qorvex
