#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/ui/QVEdgeInsets.h"

namespace qorvex {

class QVBlockageLayer;
class QVLayer;
class QVLayerController;
class QVToast;
class QXArray;
class QXImage;
class QXLocalNotification;
class QXURL;

enum class QVApplicationLaunchOption { None = 0 };

/// What the user sees while the window swallows touches.
enum class QVApplicationSwallowsToucheStyle { None = 0, Dim = 1, Screenshot = 2, DimScreenshot = 3 };

/// The application: it launches the framework, owns the window that lies over every scene, and reaches the platform's
/// services through the Java half. For the rendering thread only.
class QVApplication : public QXObject {
    QX_KIND(QVApplication, QXObject)
    QX_SINGLETON(QVApplication)

public:
    /// Prepares the director, the event queue and the scale factors of `QXDevice`. It comes before any other use of
    /// the framework. The option makes no difference.
    void launchApplication(QVApplicationLaunchOption option = QVApplicationLaunchOption::None);

    /// Runs the first scene with the controller's layer. Always true.
    bool runRootLayerController(QVLayerController* controller);

    /// The first child of the running scene that is itself a controller, or null. It gets the activity's key events.
    QVLayerController* activityLayerController() const;

    /// Ends the process with status 0. Writes already sent to the cloud store are finished; nothing else is saved.
    [[noreturn]] void exitApplication();
    /// Has the platform show `message` and end the process after `seconds`.
    void exitApplication(const std::string& message, float seconds);

    // The window.

    /// The layer that is drawn over every scene, made on first use.
    QVLayer* keyWindow();
    /// Made on first use, on top of what the key window holds by then.
    virtual QVToast* getToast();

    /// Dims the window, shows a spinner and takes every touch. It does nothing while the last overlay still fades out.
    void showIndicator();
    void hideIndicator();

    /// Switching on lays a blocker over the window, in place of any earlier one, and returns it. Switching off returns
    /// null; touches stay blocked for a moment longer.
    QVBlockageLayer* setWindowSwallowsTouches(bool on, QVApplicationSwallowsToucheStyle style, int depth = 5);

    /// There is no status bar and no notch on this platform: the insets are zero and both areas are the window.
    virtual float getStatusBarHeight() const { return 0; }
    QVEdgeInsets safeAreaInsets() const { return {}; }
    Rect safeAreaRect() const;
    Rect unsafeAreaRect() const;

    /// The margin that controllers leave around the layers they load from now on.
    virtual QVEdgeInsets getWinPadding() const { return winPadding_; }
    virtual void setWinPadding(QVEdgeInsets padding) { winPadding_ = padding; }

    /// Only stored.
    void supportedInterfaceOrientations(int64_t mask) { supportedInterfaceOrientations_ = mask; }
    /// Always null on this platform.
    QXImage* screenshot(bool) const { return nullptr; }

    /// True keeps the screen awake.
    virtual void setIdleTimerDisabled(bool disabled);
    virtual bool isIdleTimerDisabled() const { return idleTimerDisabled_; }

    // Facts about the app; empty when the Java half does not say.

    std::string getPlatform() const { return "android"; }
    std::string getAppName() const;
    std::string getAppVersion() const;
    std::string getAppBundleID() const;
    std::string getAppBundleVersion() const;

    // Links. Each gives the platform's answer, and true when the Java half has no way to ask.

    bool openURLString(const std::string& url);
    bool openURL(QXURL* url);
    bool canOpenURLString(const std::string& url) const;
    bool canOpenURL(QXURL* url) const;
    /// Dashes are dropped from the number, and so is a "~" with all that follows it.
    bool openCall(const std::string& number);
    bool openSMS(const std::string& number);
    /// Opens the store's web page of a package.
    bool openAppDownload(const std::string& packageId);
    /// Always true.
    bool openAppSetting();

    // Messages and sharing.

    /// `secondAddress` gets a copy, and may be empty.
    void sendEmail(const std::string& address, const std::string& secondAddress, const std::string& subject,
                   const std::string& body);
    void sendSMS(const ValueVector& recipients, const std::string& text);
    void shareImageFile(const std::string& path);
    void shareText(const std::string& text);

    // Notifications.

    /// The platform gets the texts and the delay as they are now; later changes do not reach it.
    void scheduleLocalNotification(QXLocalNotification* notification);
    /// Goes by the notification's identifier.
    void cancelLocalNotification(QXLocalNotification* notification);
    /// Does nothing on this platform.
    void cancelAllLocalNotifications() {}

    /// Keeps a deep copy of the list, and schedules nothing.
    virtual void setScheduledLocalNotifications(QXArray* notifications);
    virtual QXArray* getScheduledLocalNotifications() const { return scheduledLocalNotifications_; }

    /// Does nothing on this platform, where `QXUserNotificationCenter` registers.
    void registerForRemoteNotifications() {}
    bool isRegisteredForRemoteNotifications() const;

private:
    RefPtr<QVLayer> keyWindow_;
    RefPtr<QVToast> toast_;
    RefPtr<QVBlockageLayer> blockageLayer_;
    RefPtr<QXArray> scheduledLocalNotifications_;
    QVEdgeInsets winPadding_{};
    int64_t supportedInterfaceOrientations_ = 0;
    bool idleTimerDisabled_ = false;
};

}  // namespace qorvex
