/*
 * The app-wide overlays are shown here: a busy indicator, a touch blocker and the rating prompt.
 * The first two are switched on through the application object, and a one-shot timer switches them
 * off.
 */
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXRatePrompt.h"
#include "qorvex/runtime/QXTimer.h"
#include "tools/drive/Page.h"

namespace {

using namespace qorvex;
using BlockerStyle = QVApplicationSwallowsToucheStyle;

/// These pages lie over whatever is shown and take every touch, so they go away by themselves.
constexpr float overlaySeconds = 3;

void showBusyOverlay() {
    auto* app = QVApplication::Instance();
    app->showIndicator();
    // Both timers have the app as target and differ in their key, which keeps them apart when the
    // two pages overlap.
    QXTimer::scheduleOnce([app](float) { app->hideIndicator(); }, app, overlaySeconds, "hideIndicator");
}

void showTouchBlocker() {
    auto* app = QVApplication::Instance();
    app->setWindowSwallowsTouches(true, BlockerStyle::Screenshot);
    QXTimer::scheduleOnce([app](float) { app->setWindowSwallowsTouches(false, BlockerStyle::Screenshot); }, app,
                          overlaySeconds, "removeBlocker");
}

void showRatePrompt() {
    QXRatePrompt::Instance()->showRatingAlert();
}

DRIVE_PAGE("busy-overlay", showBusyOverlay);
DRIVE_PAGE("touch-blocker", showTouchBlocker);
DRIVE_PAGE("rate-prompt", showRatePrompt);

}  // namespace
