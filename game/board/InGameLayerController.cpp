/*
 * Runs the screen of one game around a board that can be thrown away and rebuilt. init() keeps the
 * settings and the players, layerDidLoad() then adds background, clock, top bar and board, and
 * each button reports to buttonTapped(), which picks the action by tag. updateSadari() is the one
 * place that makes a board, both at loading and at RESET, so init() has to come before the screen
 * loads. The player count it passes on decides the title and whether RESET shows.
 */
#include "game/board/InGameLayerController.h"

#include "community/data/ZRNAdManager.h"
#include "game/board/InGameTimeLayer.h"
#include "game/board/WBHelpLayerController.h"
#include "game/board/WBInGameScrollLayer.h"
#include "game/results/WBResultLayer.h"
#include "game/shell/Global.h"
#include "game/shell/LayerParts.h"
#include "game/shell/RootController.h"
#include "game/shell/ThemeManager.h"
#include "platform/engine/actions/CallFunction.h"
#include "platform/engine/actions/Delay.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/graphics/DrawNode.h"
#include "platform/engine/graphics/Label.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"

namespace game {
namespace {

// Sizes here are unscaled and get multiplied by the device's base scale where they are used. The
// height of RESET also sets how much room updateSadari() leaves below the board.
constexpr Size resetButtonSize{100, 50};
constexpr Size clockSize{46, 15};
constexpr float barButtonWidth = 70;
constexpr float barButtonMargin = 6;

// In seconds. The hint is on the screen for 2.5 + 1.5 = 4 of them.
constexpr float hintStayDuration = 2.5f;
constexpr float hintFadeDuration = 1.5f;

// Shared by addTopBar() and updateSadari(), so that the board ends where the bar begins.
float topBarHeight() {
    return 1.2f * ThemeManager::Instance()->navigationBarHeight();
}

// A size larger than `outer` gives a negative origin and sticks out equally on both sides: 384
// within 320 starts at -32.
Rect centeredIn(Size outer, Size size) {
    return {outer.center() - size.center(), size};
}

}  // namespace

// The button is made here, before init() and loading, because updatePlayerCount() uses it without
// a null check. Its anchor is the middle of its lower edge, so the frame's x is half the screen's
// width and not the button's left side.
InGameLayerController::InGameLayerController() {
    const Rect frame({getLayerSize().width / 2, 0}, resetButtonSize * QXDevice::baseScale);
    resetButton_ = addButton(QVLayerController::getLayer(), Tag::Reset, frame, "res/btn.png", "RESET");
    resetButton_->setAnchorPoint({0.5f, 0});
}

InGameLayerController* InGameLayerController::init(InGameSettingData* data) {
    settingData_ = data;
    playerItems_ = data->getPlayerGameItemList();
    penaltyItems_ = data->getPenaltyGameItemList();
    return this;
}

// The board comes last because building it also sets the title and the state of RESET. What lies
// behind or above it is settled by the z orders, not by this order.
void InGameLayerController::layerDidLoad() {
    addBackground();
    addClock();
    addTopBar();
    updateSadari();
}

// layerWillDisappear() undoes both calls. Whatever is hidden here needs its counterpart there, or
// the next screen comes up without it.
void InGameLayerController::layerWillAppear(QXContext*) {
    RootController::Instance()->getNavigationBar()->setHidden(true, true);
    ZRNAdManager::Instance()->hideBanner();
}

void InGameLayerController::layerWillDisappear(QXContext*) {
    RootController::Instance()->getNavigationBar()->setHidden(false, true);
    ZRNAdManager::Instance()->showBanner();
}

void InGameLayerController::buttonTapped(Ref* sender) {
    Global::Instance()->playSound(SoundType::Button);
    switch (tagOf<Tag>(sender)) {
    case Tag::Setting:
        // A screen that is sliding away has left the stack already.
        if (QVNavigationController* stack = getNavigationController()) stack->popLayerController(true);
        return;
    case Tag::Reset: return updateSadari();
    case Tag::History: return WBResultLayer::Create()->init(WBResultLayer::Type::All)->show();
    // The first START sends off the trackers that have not started yet; once the game is finished,
    // START asks for the results again. Without players there is no board to ask.
    case Tag::Start:
        if (board_) board_->quickResult();
        return;
    case Tag::Help: return showHelp();
    }
}

// The tag is what buttonTapped() switches on, so a new button needs its own value there.
// `titleKey` is looked up in the translations and is not the text shown.
QVButton* InGameLayerController::addButton(QVLayer* parent, Tag tag, const Rect& frame, const char* imageFile,
                                           const char* titleKey) {
    QVButton* button = makeButton(frame, imageFile, localized(titleKey), Color::WHITE);
    button->addTarget(this, &InGameLayerController::buttonTapped);
    button->setTag(tag);
    parent->addChild(button);
    return button;
}

// The picture is a fifth wider than the screen, so a tenth of the width sticks out on either side;
// the height also grows by the safe area's insets, so that it reaches under them.
void InGameLayerController::addBackground() {
    const Size screen = getLayerSize();
    const Size size(1.2f * screen.width, 1.1f * screen.height + QVApplication::Instance()->safeAreaInsets().vertical());
    addPicture(getLayer(), Global::Instance()->getBackgroundImageFile(), centeredIn(screen, size), backmostZOrder);
}

// Only x is kept from the centring; y is replaced by 9% of the height, counted from the bottom.
// One step above the backmost order keeps the clock over the background and still behind the
// board.
void InGameLayerController::addClock() {
    Rect frame = centeredIn(getLayerSize(), clockSize * QXDevice::baseScale);
    frame.origin.y = 0.09f * getLayerSize().height;
    getLayer()->addChild(InGameTimeLayer::Create()->init(frame), backmostZOrder + 1);
}

void InGameLayerController::addTopBar() {
    const auto [width, screenHeight] = getLayerSize();
    const float height = topBarHeight();
    QVLayer* bar =
        addPicture(getLayer(), "res/nav_bar.png", {0, screenHeight - height, width, height}, frontmostZOrder);
    addText(bar, {0, 0.15f * height, width, 0.85f * height}, localized("APP_TITLE"),
            {.color = Color::WHITE, .size = 14, .align = QXAlign::Center});

    // The vertical figures are shares of the bar's height, the horizontal ones scaled points. At
    // scale 1 on a screen 320 wide, SETTING starts at 6 and START at 320 - 6 - 70 = 244.
    const float margin = barButtonMargin * QXDevice::baseScale;
    const float y = 0.225f * height;
    const Size size(barButtonWidth * QXDevice::baseScale, 0.7f * height);
    addButton(bar, Tag::Setting, {{margin, y}, size}, "res/nav_btn.png", "SETTING");
    addButton(bar, Tag::Start, {{width - margin - size.width, y}, size}, "res/nav_btn.png", "START");
}

void InGameLayerController::updateSadari() {
    // The member is cleared before the old board leaves its parent, so it cannot go on pointing at
    // a removed layer. Without players it stays null, which is what getBoard() and START expect.
    if (board_) std::exchange(board_, nullptr)->removeFromParent();
    if (!playerItems_.empty()) {
        showHint();
        const auto [width, height] = getLayerSize();
        const float bottom = resetButtonSize.height * QXDevice::baseScale;
        // The board fills the space between RESET and the bar: at scale 1, a screen 480 high with
        // a bar of 60 gives it y = 50 and a height of 370. Each board gets the same settings, so
        // only the random bridges differ.
        board_ =
            WBInGameScrollLayer::Create()->init({0, bottom, width, height - topBarHeight() - bottom}, settingData_);
        board_->setRcDelegate(this);
        getLayer()->addChild(board_);
    }
    updatePlayerCount(static_cast<int>(playerItems_.size()));
}

void InGameLayerController::updatePlayerCount(int count) {
    playerCount_ = count;
    // A single player still gets a board with one line, but there is nothing to shuffle, so the
    // title stays the app's name and RESET is hidden.
    const bool hasLadder = playerCount_ >= 2;
    setTitle(hasLadder ? QXStringUtils::format("%s : %d", localized("PLAYER").c_str(), count) : localized("APP_TITLE"));
    resetButton_->setHidden(!hasLadder);
}

void InGameLayerController::showHint() {
    const float scale = QXDevice::baseScale;
    // Both sides are shares of the width, so the box keeps its shape on any screen: 360 wide gives
    // 259.2 by 50.4.
    const Rect frame = centeredIn(getLayerSize(), Size(0.72f, 0.14f) * getLayerSize().width);
    QVRoundedLayer* box = addPlate(getLayer(), frame, Color::BLACK.withAlpha(102), 10 * scale, frontmostZOrder);
    QVText* text = addText(box, box->getBounds(), localized("MESSAGE_touch_create_bridge"),
                           {.color = Color::WHITE, .align = QXAlign::Center});
    text->setTextEdgeInsets({.left = 8 * scale, .right = 8 * scale});
    // The box lets the bright lines through.
    text->enableOutline(makeColor(Color::BLACK.withAlpha(150)), static_cast<int>(scale) + 1);
    text->setNeedsLayout();

    // The call that fades the label takes no time, so label and box fade together. Removal has to
    // be the last step, since `text` is a child of `box` and both lambdas hold plain pointers.
    box->getNode()->runAction(Sequence::create({
        Delay::create(hintStayDuration),
        CallFunction::create([text] { text->getLabel()->runAction(FadeTo::fadeOut(hintFadeDuration)); }),
        FadeTo::fadeOut(hintFadeDuration),
        CallFunction::create([box] { box->removeFromParent(); }),
    }));
}

void InGameLayerController::showHelp() {
    // Only the root controller is linked to the drawer.
    if (auto* drawer = RootController::Instance()->getRevealSideLayerController()) {
        drawer->presentLayerController(WBHelpLayerController::Create(), true);
    }
}

}  // namespace game
