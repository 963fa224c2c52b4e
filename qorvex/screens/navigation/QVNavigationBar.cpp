/*
 * Lays out a navigation bar whose parts hang from contentLayer_, so hiding can shift them together
 * while the bar stays put. Setting a side item swaps the child and raises needsItemLayout_.
 * layoutSublayers consumes that flag, places items and title through _setLayersWithTransition, and
 * then chooses between the left item and the back button. After a screen change the navigation
 * controller calls _updateNavigation, which raises the same flag and asks for a new display. A
 * click on the back button travels the other way, through _getNavigationController to the stack's
 * pop.
 */
#include "qorvex/screens/navigation/QVNavigationBar.h"

#include <algorithm>

#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/graphics/Label.h"
#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/formats/locale/QXLocaleString.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

// Both heights are multiplied by QXDevice::baseScale in the constructor, so 44 becomes 88 at a
// scale of 2.
constexpr float defaultHeight = 44;
constexpr float defaultLandscapeHeight = 25;
constexpr float titleFontSize = 18;
// Width of the default back button as a multiple of the bar's height.
constexpr double backButtonAspect = 1.2;

constexpr float hideSeconds = 0.1f;
constexpr float showSeconds = 0.15f;
constexpr float glideSeconds = 0.24f;
/// Of the bar's width.
constexpr float glideDistance = 0.25f;

constexpr Size debugLabelSize{100, 11};
constexpr float debugFontSize = 7.5f;
constexpr Color debugColor{166, 166, 166, 255};

QVText* makeLabel(float fontSize) {
    auto* label = QVText::Create();
    label->setTextAlign(QXAlign::Center);
    label->setTextColor(QXColor::Create()->init(Color::WHITE));
    label->setFont(QXFont::Create()->init(fontSize));
    return label;
}

// A missing item counts as 0 wide, so the title may use its room.
float widthOf(const QVLayer* item) {
    return item ? item->getWidth() : 0;
}

// Takes the item's present position as the goal, so the item must be in its final place before the
// call. A positive distance starts it to the right of that place, a negative one to the left.
void glideIn(QVLayer* item, float distance) {
    if (!item) return;
    const Vec2 place = item->getPosition();
    item->setPosition(place + Vec2(distance, 0));
    item->runAction(MoveTo::create(glideSeconds, place));
}

}  // namespace

// The title is created here but joins contentLayer_ at the first item layout. The content layer
// has to exist before addDebugLabel, which adds a child to it.
QVNavigationBar::QVNavigationBar()
    : contentLayer_(QVLayer::Create()),
      titleLabel_(makeLabel(titleFontSize)),
      barHeight_(defaultHeight * QXDevice::baseScale),
      landscapeBarHeight_(defaultLandscapeHeight * QXDevice::baseScale) {
    addChild(contentLayer_);
    titleLabel_->setName("kTagTitleLabel");
    // One line, whole or ended after a word, since two would crowd the bar.
    titleLabel_->getLabel()->setLineLimit(1);
    if (QXDebug::Instance()->isDebug()) addDebugLabel();
}

QVNavigationBar* QVNavigationBar::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

void QVNavigationBar::addDebugLabel() {
    QVText* label = makeLabel(debugFontSize);
    debugLayer_ = ColorLayer::create(debugColor, debugLabelSize * QXDevice::baseScale);
    debugLayer_->setVisible(false);
    debugLayer_->addChild(label);
    // Stored as a QVText pointer because layoutDebugLabel casts the untyped pointer back to
    // exactly that type.
    debugLayer_->setUserData(label);
    contentLayer_->addChild(debugLayer_, frontmostZOrder);
}

void QVNavigationBar::setTintColor(QXColor* color) {
    tintColor_ = color;
}

void QVNavigationBar::setLeftLayer(QVLayer* layer) {
    replaceItem(leftLayer_, layer);
}

void QVNavigationBar::setRightLayer(QVLayer* layer) {
    replaceItem(rightLayer_, layer);
}

// Shared by both side items. The old layer is held in a local reference until it has left its
// parent, and by then the member already names the new one. Setting the same layer again changes
// nothing.
void QVNavigationBar::replaceItem(RefPtr<QVLayer>& item, QVLayer* layer) {
    if (item == layer) return;
    if (const RefPtr old = std::exchange(item, layer)) old->removeFromParent();
    if (layer) contentLayer_->addChild(layer, frontmostZOrder);
    needsItemLayout_ = true;
    if (didAdd()) layoutSublayers();
}

QVButton* QVNavigationBar::getBackButton() {
    if (backButton_) return backButton_;

    backButton_ = QVButton::Create();
    backButton_->addTarget(this, &QVNavigationBar::_backButtonClicked);
    backButton_->setTextColor(QXColor::Create()->init(Color::WHITE));
    backButton_->setText(QXLocaleString::Instance()->buttonBack());
    contentLayer_->addChild(backButton_, frontmostZOrder);
    return backButton_;
}

// Setting null while the stack can go back brings in a default button at once, because the layout
// at the end calls getBackButton.
void QVNavigationBar::setBackButton(QVButton* button) {
    if (button == backButton_) return;
    if (const RefPtr old = std::exchange(backButton_, button)) old->removeFromParent();
    if (button) {
        button->addTarget(this, &QVNavigationBar::_backButtonClicked);
        // Stays invisible until layoutBackButton has checked whether there is a screen to go back
        // to.
        button->setVisible(false);
        contentLayer_->addChild(button);
    }
    layoutSublayers();
}

void QVNavigationBar::setBackgroundLayer(Layer* layer) {
    if (!layer) return;
    // The member is a weak reference, so the background lives through its parent and not through
    // the bar's own field.
    backgroundLayer_ = layer;
    layer->setContentSize(contentLayer_->getContentSize());
    contentLayer_->addChild(layer, backmostZOrder);
    if (didAdd()) layoutSublayers();
}

// Slides or jumps the content between y 0 and a point above the window. With a bar height of 44, a
// status bar of 20 and no top inset, the hidden position is 44 + 20 + 0 + 1 = 65.
void QVNavigationBar::setHidden(bool hidden, QXAnimated animated) {
    hidden_ = hidden;
    const auto* application = QVApplication::Instance();
    const float outOfSight = barHeight_ + application->getStatusBarHeight() + application->safeAreaInsets().top + 1;
    const Vec2 place(0, hidden ? outOfSight : 0);

    // A move that is still running would undo even a change that is made at once.
    contentLayer_->stopAllActions();
    if (animated) {
        contentLayer_->runAction(MoveTo::create(hidden ? hideSeconds : showSeconds, place));
    } else {
        contentLayer_->setPosition(place);
    }
}

void QVNavigationBar::setOwnerController(QVLayerController* owner) {
    ownerController_ = owner;
}

// Gives null once the weakly held owner is gone or when it belongs to no stack. Callers then treat
// the bar as having nothing to go back to.
QVNavigationController* QVNavigationBar::_getNavigationController() const {
    QVLayerController* owner = getOwnerController();
    if (auto* stack = kindCast<QVNavigationController>(owner)) return stack;
    return owner ? owner->getNavigationController() : nullptr;
}

void QVNavigationBar::_updateNavigation(QVNavigationController*) {
    // The flag doubles as a record of a pending request: while it is still raised, further updates
    // ask for no other display.
    if (!std::exchange(needsItemLayout_, true)) setNeedsDisplay(true);
}

void QVNavigationBar::_backButtonClicked(Ref*) {
    // The screen that comes back may install another bar.
    const RefPtr self(this);
    if (QVNavigationController* stack = _getNavigationController()) stack->popLayerController(backAnimated_);
    // Tested after the pop, which may have taken this bar out of the scene.
    if (didAdd()) setNeedsDisplay(true);
}

void QVNavigationBar::layoutSublayers() {
    Super::layoutSublayers();
    layoutDebugLabel();
    // The navigation controller sizes the bar only after the bar's first layout.
    const bool resized = contentLayer_->getContentSize() != getContentSize();
    // Besides an explicit request, a size that differs from the content layer's triggers the item
    // layout, since _setLayersWithTransition copies the bar's size there. Passing false places
    // everything without a glide, whichever transition is named.
    if (std::exchange(needsItemLayout_, false) || resized) _setLayersWithTransition(Transition::Pop, false);
    layoutBackButton();
}

void QVNavigationBar::layoutDebugLabel() {
    const auto* debug = QXDebug::Instance();
    // An early return leaves the label as it was last shown or hidden.
    if (!debugLayer_ || !debug->isDebug() || !debug->isDebugLabel()) return;
    const QVNavigationController* stack = _getNavigationController();
    const QVLayerController* top = stack ? stack->getTopLayerController() : nullptr;
    if (!top) return;

    const std::string name = top->className();
    debugLayer_->setVisible(!name.empty());
    // Centres the label: a bar 320 wide and a label 100 wide give x = 110.
    debugLayer_->setPosition(Vec2((getWidth() - debugLayer_->getContentSize().width) / 2, 0));
    auto* label = static_cast<QVText*>(debugLayer_->getUserData());
    label->setContentSize(debugLayer_->getContentSize());
    label->setText(name);
}

// Decides which of the left item and the back button is seen. The left item is hidden only while
// the back button is shown, so hidesBackButton_ brings it back even on a deep stack.
void QVNavigationBar::layoutBackButton() {
    const QVNavigationController* stack = _getNavigationController();
    const bool canGoBack = stack && stack->getLayerControllers()->count() > 1;
    const bool showsBack = canGoBack && !hidesBackButton_;
    if (QVLayer* left = getLeftLayer()) left->setVisible(!showsBack);

    // Goes through getBackButton only when the button is to be shown, so a default one is not made
    // just to be hidden.
    QVButton* button = showsBack ? getBackButton() : backButton_.get();
    if (!button) return;
    button->setVisible(showsBack);
    if (canGoBack && hidesBackButton_) return;

    const Size defaultSize(static_cast<float>(backButtonAspect * getHeight()), getHeight());
    // A button that already has a size keeps it and is only moved to the origin. One without a
    // size gets the default, which for a bar 44 high is 52.8 by 44.
    button->setFrame({Vec2::ZERO, button->getContentSize() == Size() ? defaultSize : button->getContentSize()});
}

void QVNavigationBar::_setLayersWithTransition(Transition transition, bool animated) {
    contentLayer_->setContentSize(getContentSize());
    if (const auto background = backgroundLayer_.lock()) {
        // Taller than the bar by the top safe area inset: 44 with an inset of 20 gives 64.
        background->setContentSize({getWidth(), getHeight() + QVApplication::Instance()->safeAreaInsets().top});
    }
    if (rightLayer_) rightLayer_->setPosition(Vec2(getWidth() - rightLayer_->getWidth(), 0));
    if (leftLayer_) leftLayer_->setFrame(leftLayer_->getShownFrame());

    // Centred on the bar while the items leave it room; a bar too narrow for that, such as a split screen's side
    // column, gives the title what lies between its items, and one with no room at all shows no title rather than
    // letting it spill over the screen beside.
    const float left = widthOf(leftLayer_);
    const float right = widthOf(rightLayer_);
    const float margin = std::max(left, right);
    // The wider item sets the margin on both sides, which keeps the title centred. A bar of 320
    // with items of 60 and 40 gives a slot from 60 to 260, around the middle at 160.
    Rect slot(margin, 0, getWidth() - 2 * margin, getHeight());
    // The bar's height serves as the least acceptable width. At 150 wide and 44 high, the same
    // items leave a centred slot of only 30, so the title takes the 50 between them, starting at
    // 60.
    if (slot.size.width < getHeight()) slot = Rect(left, 0, getWidth() - left - right, getHeight());
    titleLabel_->setFrame({slot.origin, {std::max(slot.size.width, 0.0f), slot.size.height}});
    titleLabel_->setVisible(slot.size.width > 0);
    // The first item layout attaches the title; later ones find it in place and only reorder it.
    if (titleLabel_->getParent() == contentLayer_) {
        contentLayer_->reorderChild(titleLabel_, frontmostZOrder);
    } else {
        contentLayer_->addChild(titleLabel_, frontmostZOrder);
    }

    if (!animated || transition == Transition::None) return;
    // On a bar 320 wide a push starts the left item and title 80 to the right, and a pop 80 to the
    // left. The right item does not glide.
    const float distance = (transition == Transition::Push ? glideDistance : -glideDistance) * getWidth();
    glideIn(leftLayer_, distance);
    glideIn(titleLabel_, distance);
}

}  // namespace qorvex
