/*
 * Exercises the app-wide services behind one global object: device id, store pages, titles, the
 * stored phone number, the image cache, the rating prompt and the back key. The device id test
 * begins without a service and prepares its own, while the others rely on the ladder app being set
 * up. For the back key, a stack of screens is put inside a drawer, and a press is expected to undo
 * a single thing. Quitting is checked in a child process.
 */
#include "platform/engine/base/Clock.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/security/QXSecurity.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/runtime/device/QXIOS.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/screens/navigation/QVRevealSideLayerController.h"
#include "service/core/ZRCGlobal.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/ServiceTest.h"
#include "tools/drive/Page.h"

namespace service {
namespace {

using testing::ElementsAre;
using ZRCGlobalTest = support::ServiceTest;
using DeviceIdTest = support::FrameworkTest;

ZRCGlobal& global() {
    return *ZRCGlobal::Instance();
}

TEST_F(DeviceIdTest, IsADigestThatSomeAppsPrefixWithTheirCode) {
    // Holds after the restart too, since the chosen service does not carry over. The first launch
    // takes the ladder code, the second 102.
    EXPECT_EQ(ZRCGlobal::serviceCode(), noServiceCode);
    const bool isLadder = restartCount() == 0;
    ZRCConfiguration::Instance()->prepareService(isLadder ? ladderServiceCode : 102);
    EXPECT_EQ(global().udid(),
              (isLadder ? "" : "102$") + QXSecurity::md5(QXDevice::Instance()->uniqueDeviceIdentifier()));
    if (isLadder) restart();
}

TEST_F(ZRCGlobalTest, StorePagesOpenOnlyForAppsThatHaveOne) {
    EXPECT_EQ(QXIOS::Instance()->getAppleId(), "com.qorvex.ladder");
    for (const ZRCServiceCode code : {101, 109, 1007, 2003}) {
        EXPECT_EQ(global().appDownloadUrl(code), "market://details?id=com.qorvex.ladder") << code;
    }
    global().openAppDownloadPage(203);
    global().openAppDownloadPage(1004);
    // Three calls but two links: 203 has no store page, and a call without a code opens the
    // running app's.
    global().openAppDownloadPage();
    runFrames();
    EXPECT_THAT(opened(),
                ElementsAre(testing::EndsWith("=com.example.app1004"), testing::EndsWith("=com.qorvex.ladder")));
}

TEST_F(ZRCGlobalTest, ATitleFallsBackToTheOtherLanguageAndThenToTheAppName) {
    Settings::set("service.apps.5.title.ko", Value("오"));
    Settings::set("app.name", Value("Running app"));
    EXPECT_EQ(global().serviceTitle(), "Ladder Game");
    // Just a Korean title exists for 5, so it is used although the language is English; 6 has none
    // and gets the name of the app.
    EXPECT_EQ(global().serviceTitle(5), "오");
    EXPECT_EQ(global().serviceTitle(6), "Running app");
    setLanguage("ko");
    EXPECT_EQ(global().serviceTitle(), "사다리 타기");
}

TEST_F(ZRCGlobalTest, ThePhoneNumberIsStoredEncryptedAndAFailureKeepsIt) {
    Settings::set("service.phone_number_key", Value("secret"));
    EXPECT_TRUE(global().setPhoneNumber("010-1234"));
    EXPECT_FALSE(global().setPhoneNumber(""));
    // Takes the key away. Saving then fails and must leave the first number in place, and reading
    // gives an empty text.
    Settings::reset();
    EXPECT_FALSE(global().setPhoneNumber("010-9999"));

    const std::string stored = QXUserDefaults::Instance()->stringForKey("zrc.userkey.security.phone.number");
    const Value record = QXJson::valueFromString(QXSecurity::base64DecryptAES256("secret", stored));
    EXPECT_EQ(record["phone_number"], Value("010-1234"));
    EXPECT_EQ(record["created_time"], Value(QXDate::Create()->timeIntervalSince1970String()));
    EXPECT_EQ(global().getPhoneNumber(), "");
}

TEST_F(ZRCGlobalTest, TheImageCacheGoesByPrefixAndTheTextOfTheId) {
    QXImage* image = QXImage::Create();
    global().setCacheImage("thumbnail", Value(7), image);
    // Neither a null image nor an empty id changes the cache: the first image stays, and nothing
    // is found under the empty id.
    global().setCacheImage("thumbnail", Value(7), nullptr);
    global().setCacheImage("thumbnail", Value(), image);
    runFrames();
    EXPECT_EQ(global().getCacheImage("thumbnail", Value("7")), image);
    EXPECT_EQ(global().getCacheImage("mobile", Value(7)), nullptr);
    EXPECT_EQ(global().getCacheImage("thumbnail", Value()), nullptr);
    global().removeAllCacheImage();
    EXPECT_EQ(global().getCacheImage("thumbnail", Value(7)), nullptr);
}

TEST_F(ZRCGlobalTest, TheRatingPromptWaitsForAWeekAndSomeLaunches) {
    // Counts as six launches on the first day. The seventh comes at 6.5 days and shows nothing;
    // the eighth, at 7.5 days, is past the week and brings the prompt.
    for (int launch = 0; launch < 6; ++launch) ZRCGlobal::prepareRatePrompt();
    Clock::advance(6.5 * 24 * 3600);
    ZRCGlobal::prepareRatePrompt();
    runFrames();
    EXPECT_FALSE(dialog());

    Clock::advance(24 * 3600);
    ZRCGlobal::prepareRatePrompt();
    EXPECT_TRUE(runUntil([&] { return dialog().has_value(); }));
}

/// A stack of one screen, in a drawer.
class BackKeyTest : public support::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        stack = QVNavigationController::Create()->init(screen());
        drawer = QVRevealSideLayerController::Create()->init(stack);
        drive::showScreen(drawer);
        advance(1);
    }

    static QVLayerController* screen() { return QVLayerController::Create(); }

    void press() {
        // A second passes before the press and after it, so that transitions have ended when the
        // test looks.
        advance(1);
        global().onBackKey(stack);
        advance(1);
    }

    bool isDrawerOpen() const { return drawer->getSideDirectionOpened() != QVRevealSideDirectionNone; }

    QVNavigationController* stack = nullptr;
    QVRevealSideLayerController* drawer = nullptr;
};

TEST_F(BackKeyTest, ClosesOneThingAtATimeAndThenAsksToQuit) {
    QVLayerController* top = screen();
    stack->pushLayerController(top, false);
    auto* presented = QVNavigationController::Create()->init(screen());
    presented->pushLayerController(screen(), false);
    top->presentLayerController(presented, false);

    // The first press takes a screen off the presented stack, and the second closes that stack
    // itself.
    press();
    ASSERT_EQ(top->getModalLayerController(), presented);
    EXPECT_EQ(presented->getLayerControllers()->count(), 1);
    press();
    EXPECT_EQ(top->getModalLayerController(), nullptr);

    for (QVLayerController* presenter : std::initializer_list<QVLayerController*>{stack, drawer}) {
        presenter->presentLayerController(screen(), false);
        press();
        EXPECT_EQ(presenter->getModalLayerController(), nullptr);
    }

    // An open drawer is closed before the stack loses a screen.
    drawer->pushLayerController(screen(), QVRevealSideDirectionLeft, false);
    press();
    EXPECT_FALSE(isDrawerOpen());
    EXPECT_EQ(stack->getTopLayerController(), top);

    press();
    EXPECT_EQ(stack->getLayerControllers()->count(), 1);
    EXPECT_FALSE(dialog());

    // With one screen left there is nothing to go back to, so the press asks instead.
    press();
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->title, "Ladder Game");
    EXPECT_EQ(dialog()->message, "앱을 종료 하시겠습니까?");
    tapText("취소");
    runFrames();
    EXPECT_FALSE(dialog());
}

TEST_F(BackKeyTest, OtherAppsLeaveTheDrawerAlone) {
    ZRCConfiguration::Instance()->prepareService(1004);
    stack->pushLayerController(screen(), false);
    drawer->pushLayerController(screen(), QVRevealSideDirectionLeft, false);
    press();
    // For code 1004 the same press passes over the open drawer and takes the screen off the stack.
    EXPECT_TRUE(isDrawerOpen());
    EXPECT_EQ(stack->getLayerControllers()->count(), 1);
}

/// Only the process that is to end needs the app, so it launches for itself.
class QuitTest : public BackKeyTest {
protected:
    // Left empty so that the parent process launches nothing; setUpNow does the real set-up inside
    // the child that is to exit.
    void SetUp() override {}
    void setUpNow() { BackKeyTest::SetUp(); }
};

TEST_F(QuitTest, ConfirmingEndsTheApp) {
    const auto quit = [this] {
        setUpNow();
        press();
        tapText("확인");
        runFrames();
    };
    EXPECT_EXIT(quit(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace service
