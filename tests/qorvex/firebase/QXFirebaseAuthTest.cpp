#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <iterator>
#include <sstream>
#include <thread>

#include "platform/engine/base/RenderingThread.h"
#include "platform/engine/jni/JavaMethod.h"
#include "platform/firebase/auth/Auth.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "qorvex/firebase/QXFirebase.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "qorvex/foundation/security/Base64.h"
#include "qorvex/foundation/security/Pbkdf2.h"
#include "qorvex/foundation/values/QXError.h"
#include "tests/support/BusyStore.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/FullDisk.h"
#include "tests/support/HeldStore.h"
#include "tools/drive/LocalAccount.h"

namespace qorvex {
namespace {

using firebase::LocalBackend;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr char derivationProbe[] = "com/qorvex/testing/DerivationProbe";

constexpr char phoneNumber[] = "+821012345678";
constexpr char otherPhoneNumber[] = "+821098765432";

/// What earlier versions stored of each number: its name-based UUID, an MD5 of its text.
constexpr char oldSubject[] = "1bcc728b-9019-3c36-bb96-6a0b56af7213";
constexpr char otherOldSubject[] = "c96fc956-d707-31f4-9b93-1f11fb154979";

/// Which the text holds of what gives the first number back at once: the number, its digits after the country code,
/// its name-based UUID with and without dashes, and its MD5.
std::vector<std::string> tracesOfPhoneNumberIn(const std::string& text) {
    std::vector<std::string> found;
    for (const char* trace : {phoneNumber, "1012345678", oldSubject, "1bcc728b90193c36bb966a0b56af7213",
                              "1bcc728b90192c36fb966a0b56af7213"}) {
        if (text.find(trace) != std::string::npos) found.emplace_back(trace);
    }
    return found;
}

std::string askDerivationProbe(const char* method) {
    return engine::jni::Method::findStatic(derivationProbe, method, "()Ljava/lang/String;").call<std::string>();
}

/// The key that the JVM's own provider derives, in unpadded URL-safe Base64, which the probe does not count. Ours
/// takes over ten seconds for the count of a stored subject in the sanitize build.
std::string keyByTheJvm(const std::string& number, const std::string& salt, int iterations, size_t keyBytes) {
    return engine::jni::Method::findStatic(derivationProbe, "deriveAsTheJvm",
                                           "(Ljava/lang/String;[BII)Ljava/lang/String;")
        .call<std::string>(number, engine::jni::toJavaBytes(salt), iterations, static_cast<int>(keyBytes));
}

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

    /// Continues the sign-in whose dialog is open, and returns once its account is stored, before its success reaches
    /// the rendering thread.
    void continueUntilStored() {
        const auto callProbe = [](const char* method) {
            engine::jni::Method::findStatic("com/qorvex/testing/BackendProbe", method, "()V").call();
        };
        callProbe("holdWorker");
        tapText("Continue");
        callProbe("releaseAndAwaitWorker");
    }

    /// The code that the dialog shows, once it has been sent; the dialog is then closed.
    std::string requestCode(const std::string& number) {
        isCodeSent_ = false;
        auth()->verifyPhoneNumber(number, [this](QXFirebaseAuth*, QXError* error) { isCodeSent_ = !error; });
        EXPECT_TRUE(runUntil([this] { return isCodeSent_; }));
        const std::string message = dialog().value().message;
        tapText("OK");
        return message.substr(message.rfind('\n') + 1);
    }

    /// The uid, or what `noteReply` notes otherwise.
    std::string signInWithPhone(const std::string& number) {
        auth()->credentialWithVerificationCode(requestCode(number), noteReply());
        return awaitReply();
    }

    /// Every byte of every file in the data directory, the store's log among them.
    std::string storedBytes() {
        std::string bytes;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDirectory())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            bytes.append(std::istreambuf_iterator(file), {});
        }
        return bytes;
    }

    /// As an earlier version, with a build of SQLite that leaves what it deletes in place, would have left the store.
    void keepAsAnEarlierVersionWould() {
        LocalBackend::run("PRAGMA wal_checkpoint(TRUNCATE)");
        engine::jni::Method::findStatic("com/qorvex/testing/BackendProbe", "keepDeletedBytesOnTheWorker", "()V").call();
        ASSERT_THAT(tracesOfPhoneNumberIn(storedBytes()), Contains(oldSubject));
    }

    static std::string subjectOf(const std::string& uid) {
        return LocalBackend::text(LocalBackend::run("SELECT subject FROM accounts WHERE uid = ?", {uid}).at(0).at(0));
    }

private:
    std::string reply_;
    bool isCodeSent_ = false;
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
        ASSERT_TRUE(auth()->signOut());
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
    ASSERT_TRUE(auth()->revokeAccess());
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
    const std::string code = requestCode(phoneNumber);

    auth()->credentialWithVerificationCode(code + "0", noteReply());
    EXPECT_EQ(awaitReply(), "error 2");
    auth()->credentialWithVerificationCode(code, noteReply());
    awaitReply();
    ASSERT_NE(auth()->currentAuthUser(), nullptr);
    EXPECT_EQ(auth()->currentAuthUser()->providerId(), "phone");
}

TEST_F(QXFirebaseAuthTest, EachPhoneNumberHasOneLastingAccount) {
    prepare();
    const auto uidFile = support::temporaryDirectory() / "uid";
    if (restartCount() == 0) {
        const std::string uid = signInWithPhone(phoneNumber);
        EXPECT_EQ(signInWithPhone(phoneNumber), uid);
        EXPECT_NE(signInWithPhone(otherPhoneNumber), uid);
        std::ofstream(uidFile) << uid;
        return restart();
    }
    std::string uid;
    std::ifstream(uidFile) >> uid;
    EXPECT_NE(signInWithPhone(otherPhoneNumber), uid);
    EXPECT_EQ(signInWithPhone(phoneNumber), uid);
}

// Checked against a derivation of our own, so that a JVM that derived otherwise would not quietly lose every account:
// the stored key is the JVM's at the stored count, and the JVM's agrees with ours at a count that ours derives in a
// moment.
TEST_F(QXFirebaseAuthTest, APhoneAccountKeepsASaltAndThePbkdf2KeyOfItsNumber) {
    prepare();
    const std::string subject = subjectOf(signInWithPhone(phoneNumber));
    std::vector<std::string> parts;
    std::istringstream fields(subject);
    for (std::string part; std::getline(fields, part, '$');) parts.push_back(part);
    ASSERT_EQ(parts.size(), 4U) << subject;
    EXPECT_EQ(parts[0], "pbkdf2-sha256");
    const size_t iterations = std::stoul(parts[1]);
    EXPECT_GE(iterations, 100'000U);

    // Unpadded, in the alphabet for addresses.
    const auto bytesOf = [](const std::string& text) {
        constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        std::string bytes;
        unsigned bits = 0;
        int count = 0;
        for (const char digit : text) {
            bits = bits << 6 | static_cast<unsigned>(alphabet.find(digit));
            if ((count += 6) >= 8) bytes.push_back(static_cast<char>(bits >> (count -= 8) & 0xff));
        }
        return bytes;
    };
    const std::string salt = bytesOf(parts[2]);
    const std::string key = bytesOf(parts[3]);
    EXPECT_EQ(salt.size(), 16U);
    ASSERT_EQ(key.size(), 32U);
    EXPECT_EQ(key, bytesOf(keyByTheJvm(phoneNumber, salt, static_cast<int>(iterations), key.size())));

    constexpr int fewerIterations = 1'000;
    std::string ours;
    pbkdf2_sha256::pbkdf2_sha256(phoneNumber, salt, fewerIterations, key.size(), ours);
    EXPECT_EQ(ours, bytesOf(keyByTheJvm(phoneNumber, salt, fewerIterations, key.size())));
}

// Nothing in the contract of a key factory makes it derive a key that it translates: it may hand the key back as it is.
TEST_F(QXFirebaseAuthTest, EachNumberKeepsItsOwnAccountWhenKeysAreTranslatedAsTheyAre) {
    prepare();
    engine::jni::Method::findStatic(derivationProbe, "install", "()V").call();
    const std::string uid = signInWithPhone(phoneNumber);
    EXPECT_NE(signInWithPhone(otherPhoneNumber), uid);
    EXPECT_EQ(signInWithPhone(phoneNumber), uid);
}

// A count of 2,000,000,000 or a key of 3,200 bytes would hold the worker for hours, or for most of a minute.
TEST_F(QXFirebaseAuthTest, ASubjectWithParametersOfAnotherSchemeMatchesNoNumberAndIsNotDerived) {
    prepare();
    engine::jni::Method::findStatic(derivationProbe, "install", "()V").call();
    // One more than a stored subject may hold.
    constexpr int tooManyIterations = 250'001;
    const struct {
        int iterations;
        size_t saltBytes, keyBytes;
    } cases[] = {{99'999, 16, 32}, {tooManyIterations, 16, 32}, {2'000'000'000, 16, 32},
                 {100'000, 8, 32}, {100'000, 16, 16},           {100'000, 16, 3'200}};
    const auto encode = [](const std::string& bytes) {
        std::string text = mime::encode_base64url(bytes);
        return text.erase(text.find_last_not_of('=') + 1);
    };
    for (const auto& [iterations, saltBytes, keyBytes] : cases) {
        const std::string salt(saltBytes, 's');
        // The number's own key where that takes a moment, and else what the probe answers in place of deriving it, so
        // that only the parameters can refuse it.
        const std::string key = iterations <= tooManyIterations && keyBytes <= 32
                                    ? keyByTheJvm(phoneNumber, salt, iterations, keyBytes)
                                    : encode(std::string(keyBytes, '\0'));
        const std::string subject = "pbkdf2-sha256$" + std::to_string(iterations) + '$' + encode(salt) + '$' + key;
        LocalBackend::run("INSERT INTO accounts (uid, provider, subject) VALUES ('refused', 'phone', ?)", {subject});

        EXPECT_NE(signInWithPhone(phoneNumber), "refused") << subject;
        // Only the new account's own key.
        EXPECT_EQ(askDerivationProbe("takeRequests"), "100000/16/32") << subject;
        LocalBackend::run("DELETE FROM accounts");
    }
}

TEST_F(QXFirebaseAuthTest, APhoneSignInIsAnsweredWhateverStopsIt) {
    prepare();
    engine::jni::Method::findStatic(derivationProbe, "install", "()V").call();
    for (const std::string kind : {"runtime", "error"}) {
        engine::jni::Method::findStatic(derivationProbe, "failNext", "(Ljava/lang/String;)V").call(kind);
        EXPECT_EQ(signInWithPhone(phoneNumber), "error 3") << kind;
        EXPECT_EQ(auth()->currentAuthUser(), nullptr) << kind;
    }
    EXPECT_NE(signInWithPhone(phoneNumber), "error 3");
}

TEST_F(QXFirebaseAuthTest, ASignOutWhileAPhoneSignInDerivesWins) {
    prepare();
    signInWithPhone(otherPhoneNumber);
    engine::jni::Method::findStatic(derivationProbe, "install", "()V").call();
    engine::jni::Method::findStatic(derivationProbe, "holdNext", "()V").call();
    auth()->credentialWithVerificationCode(requestCode(phoneNumber), noteReply());
    ASSERT_TRUE(
        runUntil([] { return engine::jni::Method::findStatic(derivationProbe, "isHolding", "()Z").call<bool>(); }));

    ASSERT_TRUE(auth()->signOut());
    engine::jni::Method::findStatic(derivationProbe, "release", "()V").call();
    EXPECT_EQ(awaitReply(), "error 1");
    EXPECT_EQ(auth()->currentAuthUser(), nullptr);
}

// The code that was sent is right, but the sign-in that it was for has been cancelled, even by a sign-out that could
// not be stored: a sign-out that comes before the code is entered answers as one that comes after it does. The code is
// then spent, and one asked for afterwards signs in.
TEST_F(QXFirebaseAuthTest, APhoneSignInThatASignOutOvertakesIsCancelledWhenTheCodeIsEntered) {
    prepare();
    const std::string earlierUid = signInWithPhone(otherPhoneNumber);
    const struct {
        const char* name;
        bool isBeforeTheCode;
        std::function<bool()> signOut;
        bool isStored = true;
    } cases[] = {
        {"a sign-out before the code", true, [] { return auth()->signOut(); }},
        {"a revoked access before the code", true, [] { return auth()->revokeAccess(); }},
        {"a sign-out after the code", false, [] { return auth()->signOut(); }},
        {"a refused sign-out before the code", true,
         [] {
             const support::BusyStore busy;
             return auth()->signOut();
         },
         false},
    };
    for (const auto& [name, isBeforeTheCode, signOut, isStored] : cases) {
        SCOPED_TRACE(name);
        const std::string code = requestCode(phoneNumber);
        if (isBeforeTheCode) {
            ASSERT_EQ(signOut(), isStored);
        }
        auth()->credentialWithVerificationCode(code, noteReply());
        if (!isBeforeTheCode) {
            ASSERT_EQ(signOut(), isStored);
        }
        EXPECT_EQ(awaitReply(), "error 1");
        if (isStored) {
            EXPECT_EQ(auth()->currentAuthUser(), nullptr);
        } else {
            ASSERT_NE(auth()->currentAuthUser(), nullptr);
            EXPECT_EQ(auth()->currentAuthUser()->uid(), earlierUid);
        }
        auth()->credentialWithVerificationCode(code, noteReply());
        EXPECT_EQ(awaitReply(), "error 2");

        EXPECT_EQ(signInWithPhone(otherPhoneNumber), earlierUid);
    }
}

// A code asked for after the sign-out is a new sign-in, which the sign-out before it does not cancel; the code sent
// before the sign-out is then no longer the one awaited.
TEST_F(QXFirebaseAuthTest, ACodeAskedForAfterASignOutSignsInAndTheOneBeforeItIsWrong) {
    prepare();
    const std::string uid = signInWithPhone(phoneNumber);
    ASSERT_TRUE(auth()->signOut());
    const std::string before = requestCode(phoneNumber);
    ASSERT_TRUE(auth()->signOut());
    std::string after;
    do {
        after = requestCode(phoneNumber);
    } while (after == before);

    auth()->credentialWithVerificationCode(before, noteReply());
    EXPECT_EQ(awaitReply(), "error 2");
    EXPECT_EQ(auth()->currentAuthUser(), nullptr);
    auth()->credentialWithVerificationCode(after, noteReply());
    EXPECT_EQ(awaitReply(), uid);
    ASSERT_NE(auth()->currentAuthUser(), nullptr);
    EXPECT_EQ(auth()->currentAuthUser()->uid(), uid);
}

// Looking for the account derives a key for each phone account. A sign-out writes on the rendering thread, where it
// waits for any write transaction of the worker, so no derivation of a stored account may happen within one.
TEST_F(QXFirebaseAuthTest, ASignOutDoesNotWaitForAPhoneSignInToLookForItsAccount) {
    prepare();
    // Of another number, and with a count of its own, by which the probe tells its derivation from the new account's.
    constexpr int otherCount = 100'001;
    const std::string subject =
        "pbkdf2-sha256$" + std::to_string(otherCount) + '$' + std::string(22, 'A') + '$' + std::string(43, 'A');
    LocalBackend::run("INSERT INTO accounts (uid, provider, subject) VALUES ('other', 'phone', ?)", {subject});
    engine::jni::Method::findStatic(derivationProbe, "install", "()V").call();
    engine::jni::Method::findStatic(derivationProbe, "holdNextOf", "(I)V").call(otherCount);
    const auto isHolding = [] {
        return engine::jni::Method::findStatic(derivationProbe, "isHolding", "()Z").call<bool>();
    };
    auth()->credentialWithVerificationCode(requestCode(phoneNumber), noteReply());
    ASSERT_TRUE(runUntil(isHolding));

    ASSERT_TRUE(auth()->signOut());
    EXPECT_TRUE(isHolding()) << "the sign-out waited for the derivation";
    engine::jni::Method::findStatic(derivationProbe, "release", "()V").call();
    EXPECT_EQ(awaitReply(), "error 1");
    EXPECT_EQ(auth()->currentAuthUser(), nullptr);
}

// Its success is on its way to the rendering thread, behind the sign-out.
TEST_F(QXFirebaseAuthTest, ASignInThatASignOutUndoesAfterItsTransactionIsCancelled) {
    prepare();
    auth()->signInApple(noteReply());
    continueUntilStored();
    ASSERT_FALSE(LocalBackend::run("SELECT 1 FROM properties WHERE name = 'current_user'").empty());

    ASSERT_TRUE(auth()->signOut());
    EXPECT_EQ(awaitReply(), "error 1");
    EXPECT_EQ(auth()->currentAuthUser(), nullptr);
    // One asked for after it is not.
    auth()->signInApple(noteReply());
    EXPECT_NE(answer("Continue"), "error 1");
    EXPECT_NE(auth()->currentAuthUser(), nullptr);
}

// The sign-out comes while the sign-in's dialog is open, or while its success is on its way and the next sign-in has
// been asked for: either way nobody is signed in, and the reply says so.
TEST_F(QXFirebaseAuthTest, ASignInThatLosesToASignOutIsCancelledWhateverComesBetween) {
    prepare();
    auth()->signInApple(noteReply());
    ASSERT_TRUE(auth()->signOut());
    EXPECT_EQ(answer("Continue"), "error 1");
    EXPECT_EQ(auth()->currentAuthUser(), nullptr);

    auth()->signInApple(noteReply());
    continueUntilStored();
    ASSERT_TRUE(auth()->signOut());
    auth()->signInApple(noteReply());
    EXPECT_EQ(awaitReply(), "error 1");
    EXPECT_EQ(auth()->currentAuthUser(), nullptr);
    EXPECT_NE(answer("Continue"), "error 1");
    EXPECT_NE(auth()->currentAuthUser(), nullptr);
}

// Another process that writes meanwhile, without giving up, would hold the frame for as long as it writes.
TEST_F(QXFirebaseAuthTest, ASignOutThatCannotBeStoredSaysSoAndTheUserStaysSignedIn) {
    drive::useLocalAccount("u1");
    prepare();
    ASSERT_NE(auth()->currentAuthUser(), nullptr);
    const std::function<bool()> refusals[] = {
        [] {
            const support::FullDisk fullDisk;
            return auth()->signOut();
        },
        [] {
            const support::BusyStore busy;
            const auto start = std::chrono::steady_clock::now();
            const bool isSignedOut = auth()->signOut();
            // The rendering thread waits a second at most in all; 1.8 s leaves a busy machine most of a second, and
            // fails where two waits add up.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1800));
            return isSignedOut;
        },
    };
    for (size_t index = 0; index < std::size(refusals); ++index) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(refusals[index]());
        ASSERT_NE(auth()->currentAuthUser(), nullptr);
        EXPECT_EQ(auth()->currentAuthUser()->uid(), "u1");
        EXPECT_EQ(LocalBackend::text(
                      LocalBackend::run("SELECT value FROM properties WHERE name = 'current_user'").at(0).at(0)),
                  "u1");
    }
    EXPECT_TRUE(auth()->signOut());
    EXPECT_EQ(auth()->currentAuthUser(), nullptr);
}

TEST_F(QXFirebaseAuthTest, TwoSignInsOfANumberAtOnceMakeOneAccount) {
    prepare();
    engine::jni::Method::findStatic(derivationProbe, "install", "()V").call();
    engine::jni::Method::findStatic(derivationProbe, "signInTwiceAtOnce", "(Ljava/lang/String;)V")
        .call(std::string(phoneNumber));

    const auto accounts = LocalBackend::run("SELECT uid FROM accounts");
    ASSERT_EQ(accounts.size(), 1U);
    EXPECT_EQ(signInWithPhone(phoneNumber), LocalBackend::text(accounts[0][0]));
}

TEST_F(QXFirebaseAuthTest, NothingKeptOrToldGivesAPhoneNumberBack) {
    prepare();
    testing::internal::CaptureStderr();
    signInWithPhone(otherPhoneNumber);
    const std::string uid = signInWithPhone(phoneNumber);
    const std::string firstSubject = subjectOf(uid);
    // A new account of the same number, as in another store, has a salt of its own.
    LocalBackend::run("DELETE FROM accounts WHERE uid = ?", {uid});
    EXPECT_NE(subjectOf(signInWithPhone(phoneNumber)), firstSubject);
    const std::string logged = testing::internal::GetCapturedStderr();
    // The test process watches the log too.
    std::cerr << logged;

    std::string recorded;
    for (const std::string& entry : journal()) recorded += entry + '\n';
    EXPECT_THAT(tracesOfPhoneNumberIn(storedBytes()), IsEmpty());
    EXPECT_THAT(tracesOfPhoneNumberIn(logged), IsEmpty());
    EXPECT_THAT(tracesOfPhoneNumberIn(recorded), IsEmpty());
}

TEST_F(QXFirebaseAuthTest, AnAccountOfTheEarlierFormIsFoundAndRewritten) {
    prepare();
    LocalBackend::run(
        "INSERT INTO accounts (uid, provider, subject) VALUES ('earlier', 'phone', ?), ('other', 'phone', ?)",
        {oldSubject, otherOldSubject});
    // Long since copied from the log into the file, as an earlier version would have left it.
    LocalBackend::run("PRAGMA wal_checkpoint(TRUNCATE)");
    // Not every build of SQLite wipes what it deletes.
    engine::jni::Method::findStatic("com/qorvex/testing/BackendProbe", "keepDeletedBytesOnTheWorker", "()V").call();
    ASSERT_THAT(tracesOfPhoneNumberIn(storedBytes()), Contains(oldSubject));

    EXPECT_EQ(signInWithPhone(phoneNumber), "earlier");
    EXPECT_NE(subjectOf("earlier"), oldSubject);
    EXPECT_THAT(tracesOfPhoneNumberIn(storedBytes()), IsEmpty());

    EXPECT_EQ(signInWithPhone(phoneNumber), "earlier");
    // Without its number, the other account cannot be rewritten until that number signs in.
    EXPECT_EQ(subjectOf("other"), otherOldSubject);
    EXPECT_EQ(signInWithPhone(otherPhoneNumber), "other");
    EXPECT_THAT(signInWithPhone("+821055556666"), Not(testing::AnyOf("earlier", "other")));
}

// Splitting and merging pages leaves copies of their cells in free space and in free pages, which secure deletion of
// the cell does not reach.
TEST_F(QXFirebaseAuthTest, ARewriteLeavesNoCopyOfTheEarlierFormInAStoreOfSplitPages) {
    prepare();
    LocalBackend::run("PRAGMA secure_delete = OFF");
    // Accounts of the same form on either side of it, all of which go again.
    const auto addAccounts = [](int64_t first, int64_t last) {
        LocalBackend::run(R"(
            WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?)
            INSERT INTO accounts (uid, provider, subject)
            SELECT 'gone ' || i, 'phone', printf('%08x-0000-3000-8000-000000000000', i * 2147483) FROM n)",
                          {first, last});
    };
    addAccounts(1, 1000);
    LocalBackend::run("INSERT INTO accounts (uid, provider, subject) VALUES ('earlier', 'phone', ?)", {oldSubject});
    addAccounts(1001, 2000);
    LocalBackend::run("DELETE FROM accounts WHERE uid LIKE 'gone %'");
    keepAsAnEarlierVersionWould();

    EXPECT_EQ(signInWithPhone(phoneNumber), "earlier");
    EXPECT_THAT(tracesOfPhoneNumberIn(storedBytes()), IsEmpty());
}

TEST_F(QXFirebaseAuthTest, AWipeThatAReaderStoppedIsFinishedAtTheNextStart) {
    prepare();
    if (restartCount() == 0) {
        LocalBackend::run("INSERT INTO accounts (uid, provider, subject) VALUES ('earlier', 'phone', ?)", {oldSubject});
        keepAsAnEarlierVersionWould();
        // A connection that reads the file as it is now, which a checkpoint must then leave as it is.
        std::promise<void> isReading;
        std::promise<void> mayStop;
        std::thread reader([&isReading, stop = mayStop.get_future()] {
            LocalBackend::run("BEGIN");
            LocalBackend::run("SELECT count(*) FROM accounts");
            isReading.set_value();
            stop.wait_for(std::chrono::minutes(1));
            LocalBackend::run("COMMIT");
        });
        isReading.get_future().wait();
        EXPECT_EQ(signInWithPhone(phoneNumber), "earlier");
        const std::vector<std::string> traces = tracesOfPhoneNumberIn(storedBytes());
        mayStop.set_value();
        reader.join();
        ASSERT_THAT(traces, Contains(oldSubject));
        return restart();
    }
    // The start leaves the wipe to the SDK's thread.
    support::awaitNativeWorker();
    EXPECT_THAT(tracesOfPhoneNumberIn(storedBytes()), IsEmpty());
    EXPECT_EQ(signInWithPhone(phoneNumber), "earlier");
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
    ASSERT_TRUE(sdk->SignOut());
    EXPECT_EQ(auth()->currentAuthUser()->uid(), "u1");
}

}  // namespace
}  // namespace qorvex
