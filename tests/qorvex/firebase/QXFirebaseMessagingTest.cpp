#include "platform/engine/base/RenderingThread.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/firebase/QXFirebaseMessaging.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

constexpr const char* tokenNotification = QVApplicationDidRegisterForRemoteNotificationsWithDeviceTokenNotificationKey;
constexpr char secretToken[] = "abcd-the-rest-is-secret";

struct TokenObserver : Ref {
    TokenObserver() { QXNotificationCenter::Instance()->addObserver(this, &TokenObserver::hear, tokenNotification); }
    ~TokenObserver() override { QXNotificationCenter::Instance()->removeAllObservers(this); }

    void hear(Ref* token) {
        EXPECT_TRUE(isRenderingThread());
        tokens.push_back(kindCast<QXValue>(token)->asString());
    }

    std::vector<std::string> tokens;
};

using QXFirebaseMessagingTest = support::FrameworkTest;

TEST_F(QXFirebaseMessagingTest, EachDeliveredTokenReachesObserversAndIsLoggedMasked) {
    Settings::set("firebase.push_token", Value(secretToken));
    QXDebug::Instance()->prepareDebugState(QXDebugState::On);
    auto* messaging = QXFirebaseMessaging::Instance();
    const auto observer = makeRef<TokenObserver>();
    EXPECT_EQ(messaging->token(), "");

    messaging->prepareMessaging();
    messaging->prepareMessaging();
    ASSERT_TRUE(runUntil([&] { return observer->tokens.size() == 2; }));
    EXPECT_THAT(observer->tokens, testing::Each(secretToken));
    EXPECT_EQ(messaging->token(), secretToken);
    EXPECT_THAT(QXDebug::Instance()->getDebugLogs().back()["text"].asString(),
                testing::EndsWith("deviceToken : abcd***\n"));
}

TEST_F(QXFirebaseMessagingTest, NullTokensAreIgnored) {
    QXDebug::Instance()->prepareDebugState(QXDebugState::On);
    const std::string javaClass = QXFirebaseMessaging::Instance()->javaClassPath();
    const auto logs = QXDebug::Instance()->getDebugLogs();

    QXNotificationCenter::Instance()->postNotification(tokenNotification, nullptr);
    jni::Method::findStatic(javaClass, "nativeRegisterForRemoteNotifications", "(JLjava/lang/String;)V")
        .call(jlong{0}, nullptr);
    runFrames();
    EXPECT_EQ(QXDebug::Instance()->getDebugLogs(), logs);
}

}  // namespace
}  // namespace qorvex
