/*
 * Acts as the root of the community's navigation and keeps the menu over its screens. init chooses
 * the first screen from the type, layerDidLoad adds the menu where the type has one and announces
 * that the community is shown, and dismissal announces that it is hidden. The screens inside slide
 * the menu in and out as they come and go.
 */
#include "community/screens/root/ZRNPlusNativationController.h"

#include "community/data/ZRNAdManager.h"
#include "community/data/ZRNNotificationName.h"
#include "community/screens/editing/ZRNItemDetailController.h"
#include "community/screens/root/ZRNGlobalMenuLayer.h"
#include "community/screens/sets/ZRNMyItemController.h"
#include "community/screens/sets/ZRNPlusMainController.h"
#include "community/screens/sets/ZRNSearchController.h"
#include "platform/engine/actions/MoveTo.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"

namespace community {
namespace {

using Type = ZRNPlusNativationControllerType;

constexpr float showMenuSeconds = 0.2f;
constexpr float hideMenuSeconds = 0.25f;

ZRNGlobalMenuType menuEntryOf(Type type) {
    switch (type) {
    case Type::Search: return ZRNGlobalMenuType::Search;
    case Type::My: return ZRNGlobalMenuType::My;
    default: return ZRNGlobalMenuType::Main;
    }
}

}  // namespace

// The banner is tied to the lifetime of this object: the destructor brings it back, whichever way
// the community was closed.
ZRNPlusNativationController::ZRNPlusNativationController() {
    ZRNAdManager::Instance()->hideBanner();
}

ZRNPlusNativationController::~ZRNPlusNativationController() {
    ZRNAdManager::Instance()->showBanner();
}

ZRNPlusNativationController* ZRNPlusNativationController::init(Type type, Ref* object) {
    // Both fields must be stored before makeFirstScreen, which takes no arguments and reads them;
    // layerDidLoad needs the type again later.
    type_ = type;
    object_ = object;
    if (QVLayerController* screen = makeFirstScreen()) Super::init(screen);
    return this;
}

QVLayerController* ZRNPlusNativationController::makeFirstScreen() const {
    switch (type_) {
    case Type::Main: return ZRNPlusMainController::Create();
    case Type::Search: return ZRNSearchController::Create();
    case Type::My: return ZRNMyItemController::Create();
    case Type::Upload: {
        auto* set = kindCast<ZRNItemData>(object_.get());
        // An upload needs a set to work on, so a null object or one of another kind yields no
        // screen.
        return set ? ZRNItemDetailController::Create()->init(set, ZRNItemDetailType::Upload) : nullptr;
    }
    default: return nullptr;
    }
}

void ZRNPlusNativationController::layerDidLoad() {
    Super::layerDidLoad();
    // An upload has no menu, so globalMenu_ stays null, and showGlobalMenu and hideGlobalMenu then
    // do nothing.
    if (type_ != Type::Upload) addGlobalMenu();
    QXNotificationCenter::Instance()->postNotification(ZRNNotificationName::didShow);
}

void ZRNPlusNativationController::addGlobalMenu() {
    // Not navigationBarHeight(), which measures the presenter's bar.
    const Rect frame(0, 0, getLayerSize().width, getNavigationBar()->getBarHeight());
    globalMenu_ = ZRNGlobalMenuLayer::Create()->init(frame, menuEntryOf(type_));
    // The menu does not retain this controller, which owns it; a press on an entry replaces this
    // controller's stack.
    globalMenu_->setNavigationController(this);
    // The frontmost order keeps the menu above the screens that the stack puts in later.
    getLayer()->addChild(globalMenu_, frontmostZOrder);
}

void ZRNPlusNativationController::showGlobalMenu() {
    // Zero is the origin of the frame given in addGlobalMenu, so the menu returns to its first
    // place.
    if (globalMenu_) globalMenu_->runAction(MoveTo::create(showMenuSeconds, Vec2::ZERO));
}

void ZRNPlusNativationController::hideGlobalMenu() {
    // The menu goes down by its own height: one of 50 ends at y = -50, just below the bottom edge.
    // It stays a child and keeps its selection.
    if (globalMenu_) globalMenu_->runAction(MoveTo::create(hideMenuSeconds, {0, -globalMenu_->getHeight()}));
}

void ZRNPlusNativationController::dismissLayerControllerAnimated(QXAnimated animated) {
    Super::dismissLayerControllerAnimated(animated);
    // Sent as soon as the base call returns, without a wait for the end of an animation.
    QXNotificationCenter::Instance()->postNotification(ZRNNotificationName::hidden);
}

}  // namespace community
