/*
 * Starts the app: the startup hook creates the delegate, and the launch callback prepares
 * services, settings and sounds before it builds the screens. The set-up screen sits at the foot
 * of the root controller's stack, and the root controller sits inside the drawer that holds the
 * side menu.
 */
#include "game/shell/AppDelegate.h"

#include <utility>

#include "community/data/ZRNConfig.h"
#include "game/setup/InGameSettingLayerController.h"
#include "game/shell/Global.h"
#include "game/shell/LayerParts.h"
#include "game/shell/RootController.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/jni/StartupHook.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/runtime/device/QXIOS.h"
#include "qorvex/ui/overlays/QVToast.h"
#include "service/core/ZRCConfiguration.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"

namespace game {
namespace {

constexpr float serviceBarHeight = 44;
/// Clear of the game screen's RESET button and its clock.
constexpr float toastHeight = 73;
constexpr int defaultGameSpeed = 50;
constexpr Color statusBarColor{240, 240, 240};

void repairGameSpeed() {
    QXUserDefaults* defaults = QXUserDefaults::Instance();
    // At 100 a move would take no time, and 0 is what a missing setting reads as.
    const int stored = defaults->integerForKey(gameSpeedKey);
    if (stored != 100 && stored != 0) return;
    // A stored 0 becomes 50 and a stored 100 becomes 90, while 70, or any other value, is left
    // alone.
    defaults->setIntegerForKey(gameSpeedKey, stored == 0 ? defaultGameSpeed : fastestGameSpeed);
    defaults->synchronize();
}

void coverStatusBar() {
    const float height = QVApplication::Instance()->getStatusBarHeight();
    if (height <= 0) return;
    // Heights count upwards from the bottom, so in a window 800 high a bar of 24 is covered from
    // 776 to 800. The block belongs to the window and not to a screen, and so stays when screens
    // change.
    addColorBlock(*QVApplication::Instance()->keyWindow(), makeColor(statusBarColor),
                  {0, QXDevice::winHeight - height, QXDevice::winWidth, height}, frontmostZOrder);
}

void showInterface() {
    auto* setUp = InGameSettingLayerController::Create();
    RootController* root = RootController::Instance()->init(setUp);
    auto* drawer = QVRevealSideLayerController::Create()->init(root);
    // The drawer needs the root to be built, and the root is told of the drawer only afterwards.
    // The menu reaches the drawer through the root, to close it, so this has to be done before the
    // interface runs.
    root->setRevealSideLayerController(drawer);
    QVApplication::Instance()->runRootLayerController(drawer);
}

}  // namespace

AppDelegate::AppDelegate() {
    QXIOS::Instance()->setStatusBarHidden(true, false);
}

bool AppDelegate::applicationDidFinishLaunching() {
    QVApplication::Instance()->launchApplication();
    ZRCConfiguration::Instance()->prepareService(ladderServiceCode);
    ZRCThemeManager::Instance()->setNavigationBarHeight(serviceBarHeight * QXDevice::baseScale);
    repairGameSpeed();
    coverStatusBar();
    Global::Instance()->preloadSounds();
    QXIOS::Instance()->setAppleId(Settings::text("game.apple_id"));
    QVApplication::Instance()->getToast()->setOffsetY(toastHeight * QXDevice::baseScale);
    ZRCGlobal::Instance()->prepareRatePrompt();
    ZRNConfig::Instance()->preparePlusService();
    // Comes last, so that the first screens are built with the bar height, the game speed and the
    // services already in place.
    showInterface();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->pause();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->resume();
}

}  // namespace game

void engine::nativeStartupHook(JNIEnv*) {
    // Not a smart pointer: the delegate has to outlive the static destructors.
    static game::AppDelegate* delegate = nullptr;
    writeLog(LogLevel::Debug, "main", __func__);
    // The new delegate is built and stored before the former one is deleted. On the first call the
    // former one is null, and deleting that does nothing.
    delete std::exchange(delegate, new game::AppDelegate);
}
