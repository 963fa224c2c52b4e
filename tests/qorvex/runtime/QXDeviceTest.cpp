/*
 * Asks the device, application and push classes for data that Java supplies, and sends requests
 * the other way. Requests show up in the journal as one text line each, in the order they were
 * made. The identifier test runs its body in two processes and passes the first result on through
 * a file.
 */
#include <fstream>

#include "platform/desktop/Host.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/device/QXAndroid.h"
#include "qorvex/runtime/notifications/QXNotificationSettings.h"
#include "qorvex/runtime/notifications/QXUserNotificationCenter.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using QXDeviceTest = support::FrameworkTest;
using testing::ElementsAre;

TEST_F(QXDeviceTest, IdentifierOutlastsTheProcess) {
    // The note has to outlive the restart. The first process writes its identifier here and the
    // second compares its own with it.
    const auto note = support::temporaryDirectory() / "identifier";
    const std::string identifier = QXDevice::Instance()->uniqueDeviceIdentifier();
    ASSERT_NE(identifier, "");
    if (restartCount() == 0) {
        std::ofstream(note) << identifier;
        return restart();
    }
    std::string earlier;
    std::ifstream(note) >> earlier;
    EXPECT_EQ(identifier, earlier);
}

TEST_F(QXDeviceTest, JavaAnswersEveryQuestion) {
    const QXDevice& device = *QXDevice::Instance();
    const QVApplication& app = *QVApplication::Instance();
    // Only emptiness is checked, since the actual answers depend on the device or host the test
    // runs on.
    EXPECT_THAT((std::vector{device.name(), device.model(), device.systemVersion(), device.countryCode(),
                             app.getAppName(), app.getAppVersion(), app.getAppBundleID(), app.getAppBundleVersion()}),
                testing::Each(testing::Ne("")));
    EXPECT_GT(device.getApiLevel(), 0);
    EXPECT_THAT(device.getBatteryPercent(), testing::AllOf(testing::Ge(0), testing::Le(100)));
    EXPECT_TRUE(device.hasExternalStorage());
    EXPECT_TRUE(QXAndroid::Instance()->hasPermission("android.permission.WRITE_EXTERNAL_STORAGE"));
    // Nothing in this test has registered for push messages, so the answer must be false even
    // though Java is reachable.
    EXPECT_FALSE(app.isRegisteredForRemoteNotifications());

    setLanguage("ko");
    EXPECT_EQ(device.getLanguage(), "ko");
}

TEST_F(QXDeviceTest, RequestsReachJava) {
    QXDevice::Instance()->impactFeedback(3);
    // Style 3 maps to "heavy". Style 4 has no name, but the request is still sent, with empty text
    // after the blank.
    QXDevice::Instance()->impactFeedback(4);
    QXDevice::Instance()->flashlight(true);
    QXAndroid::Instance()->hideSystemBar();
    QXAndroid::Instance()->showSystemBar();
    QXAndroid::Instance()->setBackground("wood");
    QVApplication::Instance()->setIdleTimerDisabled(true);
    // ElementsAre accepts exactly these lines in this order, so a lost, doubled or extra request
    // fails the test.
    EXPECT_THAT(journal(), ElementsAre("impactFeedback heavy", "impactFeedback ", "flashlight true", "hideSystemBar",
                                       "showSystemBar", "setBackground wood", "setIdleTimerDisabled true"));
}

TEST_F(QXDeviceTest, AppCanSendItselfToTheBackground) {
    QXAndroid::Instance()->moveTaskToBack(true);
    EXPECT_TRUE(host().isInBackground());
}

TEST_F(QXDeviceTest, PushRegistrationNeedsASenderId) {
    auto* center = QXUserNotificationCenter::Instance();
    EXPECT_TRUE(center->peerResult());
    EXPECT_TRUE(center->isRegisteredForUserNotifications());

    // No sender id is set yet, so this call must leave no trace in the journal. The same call
    // after setGCMSenderID produces the single expected line, which carries the id 42.
    center->registerUserNotificationSettings(QXNotificationSettings::Create());
    QXAndroid::Instance()->setGCMSenderID("42");
    center->registerUserNotificationSettings(QXNotificationSettings::Create());
    EXPECT_THAT(journal(), ElementsAre("registerForRemoteNotification 42"));
}

}  // namespace
}  // namespace qorvex
