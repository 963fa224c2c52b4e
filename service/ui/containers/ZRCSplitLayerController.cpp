/*
 * Puts a menu table beside a navigation stack and lays the two out at load, in a wide or a phone
 * arrangement. On a phone the table starts off screen to the left, and the menu button, the shield
 * and a chosen row go through one method that slides it. As the stack's delegate the controller
 * also follows the screens on it: for another split controller on top it resizes its right bar and
 * may hide its left one, and it undoes this when a plain screen takes over. Parts that a layout
 * does not need stay null, and the methods test for that.
 */
#include "service/ui/containers/ZRCSplitLayerController.h"

#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/ZRCConfiguration.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/containers/ZRCNavigationBar.h"
#include "service/ui/tables/ZRCSectionLayer.h"
#include "service/ui/tables/ZRCTableLayerCell.h"
#include "service/ui/widgets/ZRCButton.h"

namespace service {
namespace {

constexpr char rowIdentifier[] = "LeftCell";

// Of the screen's width.
constexpr float menuShare = 0.25f;
constexpr float drawerShare = 0.75f;

constexpr int drawerTouchDepth = 3;
constexpr float openSeconds = 0.15f;
constexpr float closeSeconds = 0.12f;

constexpr float menuButtonWidth = 70;
constexpr float shadowWidth = 15;
constexpr Color wideMenuColor{255, 255, 255, 80};
constexpr Color shieldColor{255, 255, 255, 100};

bool isPhone() {
    return ZRCGlobal::screenMode() != ZRCScreenMode::Wide;
}

float barHeight() {
    return ZRCThemeManager::Instance()->getNavigationBarHeight();
}

bool isSplit(QVLayerController* controller) {
    return kindCast<ZRCSplitLayerController>(controller) != nullptr;
}

// Expects the leaving screen to be still the last in the list, with one beneath it: of three
// screens, index 1 is the one that comes to the front.
QVLayerController* screenBeneathTop(const QVNavigationController& stack) {
    const QXArray* screens = stack.getLayerControllers();
    return kindCast<QVLayerController>(screens->getObjectAtIndex(screens->count() - 2));
}

}  // namespace

ZRCSplitLayerController::ZRCSplitLayerController()
    : subNavigationBarHeight_(isPhone() ? ZRCThemeManager::Instance()->getSubNavigationBarHeight() : 0),
      menuItems_(QXArray::create()) {}

ZRCSplitLayerController::~ZRCSplitLayerController() {
    // The stack may be held elsewhere too and outlive this object, which it knows as its delegate.
    if (rightNavigationController_) rightNavigationController_->setDelegate(nullptr);
}

float ZRCSplitLayerController::leftWidth() {
    return getLayerSize().width * menuShare;
}

float ZRCSplitLayerController::rightWidth() {
    return getLayerSize().width * (1 - menuShare);
}

// Building

void ZRCSplitLayerController::layerDidLoad() {
    // Either layout has to come first, since it makes the stack whose layer is added after it.
    if (isPhone()) {
        layOutForPhone();
    } else {
        layOutWide();
    }
    getLayer()->addChild(rightNavigationController_->getLayer(), backmostZOrder);
}

void ZRCSplitLayerController::layOutWide() {
    const auto [width, height] = getLayerSize();
    if (leftNavigation_) {
        if (rootLayer_) addLeftBar(leftWidth());
        addMenu({0, 0, leftWidth(), height - barHeight()});
    }
    const Rect barFrame{0, height - barHeight(), width, barHeight()};
    makeRightStack(leftNavigation_ ? Rect{leftWidth(), 0, rightWidth(), height} : getLayer()->getBounds(),
                   ZRCNavigationBar::Create()->init(barFrame, ZRCNavigationBarStyle::Normal));
    // The stack is given a bar all the same; hiding it has to wait until makeRightStack has set
    // rightBar_.
    rightBar_->setHidden(true);
}

void ZRCSplitLayerController::layOutForPhone() {
    const auto [width, height] = getLayerSize();
    const float contentHeight = rootLayer_ ? height - barHeight() : height;

    ZRCSplitLayerController* outer = outerController();
    // Kept for the outer controller, which needs this size again when a pop brings this screen
    // back to the top.
    builtSize_ = getLayerSize();
    if (outer) outer->makeRoomForNested(builtSize_);

    if (leftNavigation_) {
        if (rootLayer_) addLeftBar(width);
        // A layer 400 wide gets a drawer 300 wide at x -300, so its right edge just touches the
        // screen's left edge.
        addMenu({-drawerShare * width, 0, drawerShare * width, contentHeight});
    }
    const Rect barFrame{0, contentHeight, width, subNavigationBarHeight_};
    // Inside an outer split without a menu, whose own bar shrinks to height 0, the stack takes the
    // full height; otherwise it leaves room for this controller's top bar, if there is one.
    makeRightStack({0, 0, width, outer && !outer->leftNavigation_ ? height : contentHeight},
                   ZRCNavigationBar::Create()->init(barFrame, ZRCNavigationBarStyle::Detail));
    if (leftTable_) addDrawerButtons();
}

void ZRCSplitLayerController::addLeftBar(float width) {
    const Rect frame{0, getLayerSize().height - barHeight(), width, barHeight()};
    leftBar_ = ZRCNavigationBar::Create()->init(frame, ZRCNavigationBarStyle::Home);
    leftBar_->setDismissDelegate(this);
    leftBar_->getTitleLabel()->setText(getTitle());
    getLayer()->addChild(leftBar_);
}

void ZRCSplitLayerController::addMenu(const Rect& frame) {
    leftTable_ = QVTableLayer::Create()->init(frame, QVTableLayerStyle::PinnedHeaders);
    leftTable_->setDataSource(this);
    leftTable_->delegate = this;
    if (isPhone()) leftTable_->setTouchDepth(drawerTouchDepth);
    // The shield is a child of the table but wider than it, so clipping would cut off the part
    // beside the drawer.
    leftTable_->setClipsToBounds(false);
    leftTable_->setSeparatorColor(ZRCThemeManager::getColor("separator"));
    getLayer()->addChild(leftTable_, frontmostZOrder - 1);

    auto* background = ColorLayer::create(isPhone() ? Color::WHITE : wideMenuColor, frame.size);
    leftTable_->addChild(background, backmostZOrder, QVScrollLayer::fixedChildTag);

    const float width = shadowWidth * QXDevice::baseScale;
    QVImageLayer* shadow = QVImageLayer::Create()->init("res/shadow_left.png");
    shadow->setFrame({frame.size.width - width, 0, width, frame.size.height});
    leftTable_->addChild(shadow, frontmostZOrder, QVScrollLayer::fixedChildTag);
}

void ZRCSplitLayerController::makeRightStack(const Rect& frame, ZRCNavigationBar* bar) {
    rightNavigationController_ = adopt(QVNavigationController::New());
    // Brings pushes and pops to this object, and lets a split controller on the stack find it
    // through outerController.
    rightNavigationController_->setDelegate(this);
    rightNavigationController_->getLayer()->setFrame(frame);

    rightBar_ = bar;
    // Dismissals from this bar go to the inner stack, those from the left bar to this controller
    // itself.
    bar->setDismissDelegate(rightNavigationController_);
    bar->setHidesBackButton(false);
    rightNavigationController_->setNavigationBar(bar);
}

void ZRCSplitLayerController::addDrawerButtons() {
    menuButton_ = ZRCButton::Create()->init("메뉴");
    menuButton_->addTarget(this, &ZRCSplitLayerController::leftMenuButtonTapped);
    menuButton_->setFrame({0, 0, menuButtonWidth * QXDevice::baseScale, rightBar_->getHeight()});
    menuButton_->setTouchDepth(leftTable_->getTouchDepth());
    rightBar_->setLeftLayer(menuButton_);

    // Twice the layer's width covers everything right of the drawer: on a layer 400 wide, the open
    // drawer ends at 300 and the shield at 800.
    shieldButton_ = QVButton::Create()->init(Rect{0, 0, 2 * getLayerSize().width, leftTable_->getHeight()});
    shieldButton_->addTarget(this, &ZRCSplitLayerController::leftMenuButtonTapped);
    shieldButton_->setTouchDepth(leftTable_->getTouchDepth() - 1);
    shieldButton_->addChild(ColorLayer::create(shieldColor, shieldButton_->getContentSize()));
    // Has to be hidden while the drawer is closed: on a layer 400 wide it would still reach from x
    // -300 to 500 and cover the screen.
    shieldButton_->setVisible(false);
    leftTable_->addChild(shieldButton_, backmostZOrder, QVScrollLayer::fixedChildTag);
}

// Buttons

void ZRCSplitLayerController::buttonTapped(Ref* sender) {
    QVNavigationController* stack = getNavigationController();
    if (stack && tagOf<Tag>(sender) == Tag::Back) stack->popLayerController(true);
}

void ZRCSplitLayerController::leftMenuButtonTapped(Ref* sender) {
    // The shield and the table exist whenever the menu button does, so this one test covers the
    // three; it also ends calls in the wide mode or without a menu.
    if (!menuButton_) return;
    // A tap on the shield can only close the drawer, while the menu button switches between the
    // two states.
    const bool opens = sender != shieldButton_.get() && !menuButton_->isSelected();
    menuButton_->setSelected(opens);
    shieldButton_->setVisible(opens);
    if (opens) return leftTable_->runAction(MoveTo::create(openSeconds, Vec2::ZERO));
    // An opening slide may still be running and would pull the drawer the other way.
    leftTable_->stopAllActions();
    leftTable_->runAction(MoveTo::create(closeSeconds, {-leftTable_->getWidth(), 0}));
}

// The menu

QXArray* ZRCSplitLayerController::menuSection(long section) const {
    return kindCast<QXArray>(menuItems_->getObjectAtIndex(section));
}

long ZRCSplitLayerController::numberOfSectionsInTableLayer(QVTableLayer* table) {
    // Tables other than the menu are given one section with no rows, so a subclass that serves a
    // further table has to answer for it in its overrides.
    return table == leftTable_ ? menuItems_->count() : 1;
}

long ZRCSplitLayerController::tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) {
    return table == leftTable_ ? count(menuSection(section)) : 0;
}

QVLayer* ZRCSplitLayerController::tableLayerHeaderLayerForSection(QVTableLayer* table, long /*section*/) {
    const Rect frame{0, 0, table->getWidth(), ZRCThemeManager::Instance()->getThemeFloat("section_height")};
    return ZRCSectionLayer::Create()->init(frame, table == leftTable_ ? ZRCSectionType::Menu : ZRCSectionType::Normal);
}

float ZRCSplitLayerController::tableLayerHeightForRowAtIndexPath(QVTableLayer* /*table*/, QXIndexPath* /*path*/) {
    return ZRCThemeManager::Instance()->getThemeFloat("cell_menu_height");
}

QVTableLayerCell* ZRCSplitLayerController::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    if (table != leftTable_) return nullptr;
    QVTableLayerCell* row = table->dequeueReusableCellWithIdentifier(rowIdentifier);
    if (!row) {
        row = ZRCTableLayerCell::Create()->init(rowIdentifier);
        row->getTextLayer()->setFrame({0, 0, table->getWidth(), tableLayerHeightForRowAtIndexPath(table, path)});
        // The drawer is white, and so may the theme's text be; its headers' text is meant for a light ground.
        if (isPhone()) row->getTextLayer()->setTextColor(ZRCThemeManager::getColor("section_text"));
    }
    const QXArray* titles = menuSection(static_cast<long>(path->section));
    const auto* title = titles ? kindCast<QXString>(titles->getObjectAtIndex(static_cast<long>(path->row))) : nullptr;
    if (title) row->getTextLayer()->setText(title->stdValue());
    return row;
}

void ZRCSplitLayerController::tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* /*path*/) {
    if (table != leftTable_ || !menuButton_) return;
    // Marks the drawer as open whatever its state, so the call below works out opens as false and
    // slides it shut instead of toggling.
    menuButton_->setSelected(true);
    leftMenuButtonTapped(menuButton_);
}

// The stack, and split controllers on it

void ZRCSplitLayerController::navigationControllerWillShowLayerController(QVNavigationController* stack,
                                                                          QVLayerController* /*controller*/,
                                                                          QXAnimated /*animated*/) {
    if (isPhone() && stack == rightNavigationController_) rightBar_->layoutSublayers();
}

void ZRCSplitLayerController::navigationControllerAnimationController(QVNavigationController* stack,
                                                                      QVNavigationControllerOperation operation,
                                                                      QVLayerController* newTop,
                                                                      QVLayerController* oldTop) {
    if (!isPhone() || stack != rightNavigationController_) return;
    if (operation == QVNavigationControllerOperation::Replace) {
        if (isSplit(oldTop)) restoreRightBar();
        return;
    }

    // A pop names the screen that leaves in both places.
    if (newTop == oldTop) newTop = screenBeneathTop(*stack);

    // A nested split that has yet to load makes room for itself when it does.
    const auto* nested = kindCast<ZRCSplitLayerController>(newTop);
    // A set rightBar_ means that the nested split has loaded and builtSize_ is filled in, as when
    // a pop uncovers it.
    if (nested && nested->rightBar_) makeRoomForNested(nested->builtSize_);
    if (!nested && isSplit(oldTop)) restoreRightBar();
    updateLeftBar(newTop);
}

ZRCSplitLayerController* ZRCSplitLayerController::outerController() const {
    const QVNavigationController* stack = getNavigationController();
    // makeRightStack makes the owner of a stack its delegate, so the delegate of the stack this
    // screen is on is the outer split; another kind of delegate, or none, gives null.
    return stack ? dynamic_cast<ZRCSplitLayerController*>(stack->getDelegate()) : nullptr;
}

void ZRCSplitLayerController::makeRoomForNested(Size nestedSize) {
    if (!rightBar_) return;
    const float y = nestedSize.height - barHeight();
    // With a nested size of 400 by 700 and a bar height of 60, the bar moves to y 640. It is 60
    // high if there is a menu, whose button sits in it, and shrinks to height 0 if not.
    placeRightBar(leftNavigation_ ? Rect{0, y, rightBar_->getWidth(), barHeight()} : Rect{0, y, nestedSize.width, 0});
}

void ZRCSplitLayerController::restoreRightBar() {
    // Measured from the stack's present height: 640 with a sub bar of 44 puts the bar at y 596.
    const float top = rightNavigationController_->getLayerSize().height;
    placeRightBar({0, top - subNavigationBarHeight_, getLayerSize().width, subNavigationBarHeight_});
}

void ZRCSplitLayerController::placeRightBar(const Rect& frame) {
    rightBar_->setFrame(frame);
    // The button sizes are fitted only in a bar that holds the menu button; without one the back
    // button keeps its size.
    if (!menuButton_) return;
    menuButton_->setContentSize({menuButton_->getWidth(), frame.size.height});
    rightBar_->getBackButton()->setContentSize({frame.size.height, frame.size.height});
}

void ZRCSplitLayerController::updateLeftBar(QVLayerController* top) {
    const auto* nested = kindCast<ZRCSplitLayerController>(top);
    // A nested split without a menu leaves the left bar as it was; one with a menu hides it, and a
    // plain screen brings it back.
    if (!leftBar_ || (nested && !nested->isLeftNavigation())) return;
    leftBar_->setHidden(nested != nullptr, true);
}

}  // namespace service
