/*
 * Drives QVApplication through a launched app: window scaling, overlays that dim and block
 * touches, and services such as links, mail and notifications. Time moves by advance(), so fades
 * and timers are checked just before and after their deadlines. Overlays are observed from
 * outside, by pixel brightness and by whether a tap reaches the screen below. For services,
 * opened() shows what reached the desktop and journal() what was asked of Java. The last tests do
 * without the fixture, and the exit tests run in a child process.
 */
#include <sys/wait.h>

#include <cstdlib>

#include "platform/engine/app/Director.h"
#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QVBlockageLayer.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXStore.h"
#include "qorvex/runtime/notifications/QXLocalNotification.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/overlays/QVToast.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::Contains;
using testing::ElementsAre;
using Style = QVApplicationSwallowsToucheStyle;

QVApplication& app() {
    return *QVApplication::Instance();
}

class LaunchTest : public support::FrameworkTest {
protected:
    // Keeps the base fixture from launching, because the window size has to be in the options
    // before launch() runs.
    LaunchTest() { launchesInSetUp = false; }

    void launchAt(Size size) {
        options.size = size;
        launch();
    }
};

TEST_F(LaunchTest, PortraitWindowScalesByItsWidth) {
    launchAt({720, 1280});
    EXPECT_EQ(Size(QXDevice::baseWidth, QXDevice::baseHeight), Size(320, 480));
    EXPECT_EQ(Size(QXDevice::winWidth, QXDevice::winHeight), Size(720, 1280));
    // 720 / 320 = 2.25. The vertical scale is kept apart and differs: 1280 / 480 is about 2.67.
    EXPECT_FLOAT_EQ(QXDevice::baseScale, 2.25f);
    EXPECT_FLOAT_EQ(QXDevice::baseScaleY, 1280.0f / 480);
    EXPECT_EQ(app().safeAreaRect(), Rect(0, 0, 720, 1280));

    app().showIndicator();
    // The overlay is the newest child of the window, and the spinner the newest child of the
    // overlay.
    const auto* spinner = kindCast<QVLayer>(app().keyWindow()->getChildren().back()->getChildren().back().get());
    ASSERT_TRUE(spinner);
    // The origin is the middle of the window, and the side is 25 * 2.25 = 56.25.
    EXPECT_EQ(spinner->getFrame(), Rect(360, 640, 56.25f, 56.25f));
}

TEST_F(LaunchTest, LandscapeWindowScalesByItsHeight) {
    launchAt({960, 480});
    // The short side counts: 480 / 320 = 1.5, where the width would have given 960 / 320 = 3.
    EXPECT_FLOAT_EQ(QXDevice::baseScale, 1.5f);
    EXPECT_FLOAT_EQ(QXDevice::scaledDensity, 2);
}

/// A white screen that is one large button.
class TapCounter : public QVLayer {
public:
    void layerDidAdd() override {
        // White goes in first, below the button, and gives brightness 255 as the level against
        // which dimming is measured.
        addChild(ColorLayer::create(Color::WHITE));
        auto* button = QVButton::Create();
        button->init(Rect(0, 0, 320, 480));
        button->addTarget(this, &TapCounter::buttonTapped);
        addChild(button);
    }

    void buttonTapped(Ref*) { ++taps; }

    int taps = 0;
};

class KeyWindowTest : public support::FrameworkTest {
protected:
    void SetUp() override {
        // The base class launches the app here, so it has to run before a screen can be shown.
        FrameworkTest::SetUp();
        screen_ = show(autoreleased(new TapCounter));
    }

    // Compares the count before and after one real tap, so earlier taps do not matter. A tap that
    // arrives does raise the count.
    bool tapGetsThrough() {
        const int before = screen_->taps;
        touch.tap({40, 40});
        return screen_->taps > before;
    }

    // The screens here are white, black or a dimmed mix, so the red channel alone tells the
    // brightness.
    int brightness() { return pixel({40, 40}).r; }

    TapCounter* screen_ = nullptr;
};

TEST_F(KeyWindowTest, ToastStaysAboveWhatIsAddedLater) {
    // The toast is fetched before the indicator is added, yet has to remain the last child and so
    // be drawn on top.
    QVToast* toast = app().getToast();
    app().showIndicator();
    EXPECT_EQ(app().keyWindow()->getChildren().back(), toast);
    EXPECT_EQ(app().getToast(), toast);
    EXPECT_TRUE(toast->isRunning());
}

TEST_F(KeyWindowTest, BusyOverlayDimsAndBlocksUntilItHasFadedOut) {
    // Hiding what is not shown must do no harm. Two shows are undone by a single hide below, so
    // calls are not counted.
    app().hideIndicator();
    app().showIndicator();
    app().showIndicator();
    advance(0.2);
    EXPECT_NEAR(brightness(), 175, 2);
    EXPECT_FALSE(tapGetsThrough());

    app().hideIndicator();
    // Showing again during the fade-out does not bring the overlay back: it still blocks at this
    // moment but is gone 0.2 seconds later.
    app().showIndicator();
    EXPECT_FALSE(tapGetsThrough());
    advance(0.2);
    EXPECT_EQ(brightness(), 255);
    EXPECT_TRUE(tapGetsThrough());
}

TEST_F(KeyWindowTest, BlockerHoldsTouchesUntilShortlyAfterItIsSwitchedOff) {
    const struct {
        Style style;
        int brightness;
        double lingerSeconds;
    } cases[] = {{Style::None, 255, 0.3}, {Style::Dim, 175, 0.3}, {Style::Screenshot, 155, 0.46}};
    for (const auto& [style, expectedBrightness, lingerSeconds] : cases) {
        SCOPED_TRACE(static_cast<int>(style));
        app().setWindowSwallowsTouches(true, style);
        advance(0.3);
        EXPECT_NEAR(brightness(), expectedBrightness, 2);

        app().setWindowSwallowsTouches(false, style);
        // A second call for a blocker that is already leaving must change nothing.
        app().setWindowSwallowsTouches(false, style);
        // Tests 0.05 seconds on either side of the deadline. For a linger of 0.3 the tap is
        // blocked at 0.25 and arrives at 0.35.
        advance(lingerSeconds - 0.05);
        EXPECT_FALSE(tapGetsThrough());
        advance(0.1);
        EXPECT_TRUE(tapGetsThrough());
        // The blocker must also have left the window, which lets the next style start from an
        // empty one.
        EXPECT_EQ(app().keyWindow()->getChildrenCount(), 0u);
    }
}

TEST_F(KeyWindowTest, SecondBlockerReplacesTheFirst) {
    app().setWindowSwallowsTouches(true, Style::Dim);
    // The second blocker takes the place of the first, so one call to switch off is enough. If
    // they piled up, the tap at the end would still be blocked.
    app().setWindowSwallowsTouches(true, Style::Dim);
    advance(1);
    EXPECT_FALSE(tapGetsThrough());

    app().setWindowSwallowsTouches(false, Style::Dim);
    advance(1);
    EXPECT_TRUE(tapGetsThrough());
}

TEST_F(KeyWindowTest, ScreenshotFreezesTheSceneBetweenRefreshes) {
    app().setWindowSwallowsTouches(true, Style::DimScreenshot);
    // The black layer arrives after the picture was taken, so the old white still shows at 0.5
    // seconds. By 1.0 a refresh has caught it. The pixel near the far corner lies outside the
    // black layer and stays dimmed white.
    screen_->addChild(ColorLayer::create(Color::BLACK, {320, 240}));
    advance(0.5);
    EXPECT_NEAR(brightness(), 155, 2);
    advance(0.5);
    EXPECT_EQ(brightness(), 0);
    EXPECT_NEAR(pixel({318, 478}).r, 155, 2);
}

class ServicesTest : public support::FrameworkTest {
protected:
    // Set in the constructor so that the settings are in place before SetUp() launches the app.
    // The host returns in the store links below.
    ServicesTest() { settings = R"({"store": {"web_host": "shop.test"}})"; }

    static QXLocalNotification* notificationIn(long seconds, const std::string& identifier) {
        // The date counts from the test clock, so advance() decides when the notification is due.
        // The title carries the identifier, which tells from the dialog which one fired.
        QXDate* date = QXDate::Create()->initWithTimeIntervalSinceNow(seconds);
        return QXLocalNotification::Create()->init(identifier, "Title " + identifier, "Body", date, "");
    }
};

TEST_F(ServicesTest, WebAndStoreLinksReachTheDesktopAndOthersDoNot) {
    EXPECT_TRUE(app().openURLString("https://a.test/?q=1"));
    EXPECT_TRUE(app().openAppDownload("org.other"));
    EXPECT_TRUE(QXStore::Instance()->appStoreOpen());
    for (const char* url : {"file:///etc/passwd", "/bin/sh", "--help", "tel:1", ""}) {
        EXPECT_FALSE(app().canOpenURLString(url)) << url;
        // Opening has to refuse by itself and not rely on callers asking canOpenURLString() first.
        // The list below would show a link that slipped through.
        EXPECT_FALSE(app().openURLString(url)) << url;
    }
    EXPECT_THAT(opened(), ElementsAre("https://a.test/?q=1", "https://shop.test/store/apps/details?id=org.other",
                                      "https://shop.test/store/apps/details?id=" + app().getAppBundleID()));
}

TEST_F(ServicesTest, TelephoneNumbersAreCleanedUpForJava) {
    // Hyphens are removed, and the number ends at the tilde, so the 8 does not become another
    // digit.
    app().openCall("02-123-4567~8");
    app().openSMS("");
    app().sendSMS({Value("0101"), Value("0102")}, "hello");
    EXPECT_THAT(journal(), ElementsAre("openURL tel:021234567", "openURL sms:", "sendSMS 0101,0102 hello"));
}

TEST_F(ServicesTest, MailFieldsCannotLeakIntoEachOther) {
    // The empty second field is left out of the link. "&" and "=" become %26 and %3D, so the
    // subject cannot start a field of its own, and the line feed becomes %0D%0A.
    app().sendEmail("help@a.test", "", "A&bcc=x", "가\nb");
    EXPECT_THAT(opened(), ElementsAre("mailto:help@a.test?subject=A%26bcc%3Dx&body=%EA%B0%80%0D%0Ab"));
}

TEST_F(ServicesTest, SharedTextIsShownIntact) {
    // The emoji takes four bytes in UTF-8, but JNI's modified UTF-8 writes it as two surrogates of
    // three bytes each. The ending of the mail link shows that the four came through.
    app().shareText("당첨 🎉");
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->message, "당첨 🎉");
    runFrames();
    tapText("Send by mail");
    EXPECT_THAT(opened(), ElementsAre(testing::EndsWith("%F0%9F%8E%89")));
}

TEST_F(ServicesTest, NotificationFiresOnTimeUnlessCancelled) {
    app().scheduleLocalNotification(notificationIn(2, "kept"));
    app().scheduleLocalNotification(notificationIn(1, "dropped"));
    // A new object with the same identifier cancels the first, so identity does not matter. The
    // empty identifier in the next call must not match "kept".
    app().cancelLocalNotification(notificationIn(1, "dropped"));
    app().cancelLocalNotification(notificationIn(1, ""));
    // This is past the time of "dropped" and just short of that of "kept".
    advance(1.9);
    EXPECT_FALSE(dialog());
    advance(0.2);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->title, "Title kept");
}

TEST_F(ServicesTest, NotificationDelayIsNeverNegativeAndDoesNotOverflow) {
    app().scheduleLocalNotification(notificationIn(-5, "past"));
    // Thirty days are 2592000 seconds, or 2592000000 milliseconds, which is more than a 32-bit int
    // can hold (2147483647). A date in the past is sent as 0.
    app().scheduleLocalNotification(notificationIn(30 * 86400, "far"));
    EXPECT_THAT(journal(), ElementsAre("scheduleLocalNotification past 0", "scheduleLocalNotification far 2592000000"));
}

TEST_F(ServicesTest, ScheduledListIsADeepCopy) {
    QXLocalNotification* original = notificationIn(60, "a");
    app().setScheduledLocalNotifications(QXArray::createWithObject(original));
    // Renaming the original must not reach the stored list, so the notifications themselves are
    // copied, not just the array.
    original->setIdentifier("changed");
    auto* kept = kindCast<QXLocalNotification>(app().getScheduledLocalNotifications()->getLastObject());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getIdentifier(), "a");
    EXPECT_EQ(kept->getFireDate()->timeIntervalSinceNow(), 60);
}

TEST_F(ServicesTest, ExitWithAMessageShowsItFirst) {
    // With a message the call returns and shows a dialog; without one, as in ExitTest, it ends the
    // process.
    app().exitApplication("Please update", 60);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->message, "Please update");
    EXPECT_THAT(journal(), Contains("exitApplication Please update 60.0"));
}

TEST(ServicesWithoutJavaTest, GiveTheirDefaults) {
    // Without Java a telephone link counts as possible, unlike in ServicesTest, where the same
    // link is refused.
    EXPECT_TRUE(app().canOpenURLString("tel:1"));
    EXPECT_TRUE(app().openCall("1"));
    EXPECT_EQ(app().getAppName(), "");
    EXPECT_EQ(QXDevice::Instance()->getLanguage(), "en");
    EXPECT_EQ(QXDevice::Instance()->countryCode(), "US");
}

TEST(ExitTest, FlushesWhatWasWritten) {
    const auto leave = [] {
        // stderr is normally unbuffered. With full buffering the words wait in memory and reach
        // the parent only if the exit flushes the streams.
        std::setvbuf(stderr, nullptr, _IOFBF, BUFSIZ);
        std::fputs("last words", stderr);
        app().exitApplication();
    };
    EXPECT_EXIT(leave(), testing::ExitedWithCode(0), "last words");
}

#ifdef LADDER_SANITIZE
// As every other end of the process: a quit through the game's own question is no way past the leak check.
TEST(ExitTest, LooksForLeaksFirst) {
    const auto leave = [] {
        // The pointer is volatile so that the allocation is not optimized away. Clearing it drops
        // the last reference to the block, which makes it a leak.
        [[maybe_unused]] static void* volatile lost = nullptr;
        lost = std::malloc(64);
        lost = nullptr;
        app().exitApplication();
    };
    EXPECT_EXIT(
        leave(), [](int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; },
        "LeakSanitizer: detected memory leaks");
}
#endif

}  // namespace
}  // namespace qorvex
