#include "service/ui/containers/ZRCNavigationBar.h"

#include "platform/engine/scene/ColorLayer.h"
#include "platform/engine/scene/GradientLayer.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/ZRCConfiguration.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"
#include "service/ui/widgets/ZRCButton.h"

namespace service {

namespace {

enum class Tag { Home = 1000 };

constexpr char backAnimationOffKey[] = "zrc.config.navigation.bar.back.animated.off";
constexpr char backIconFile[] = "zentrib/service/icon/back.png";
constexpr char homeIconFile[] = "icon/home.png";

constexpr Color defaultLineColor{80, 80, 80};
constexpr Color detailColor{95, 144, 176};
constexpr float detailFontSize = 14;

/// Null when the theme lacks a colour that the style needs.
Layer* makeBackground(ZRCNavigationBarStyle style) {
    if (style == ZRCNavigationBarStyle::Detail) return ColorLayer::create(detailColor);
    if (style == ZRCNavigationBarStyle::Gradient) {
        const QXColor* top = ZRCThemeManager::getColor("navigation_gradient_top");
        const QXColor* bottom = ZRCThemeManager::getColor("navigation_gradient_bottom");
        return top && bottom ? GradientLayer::create(top->getColor4B(), bottom->getColor4B()) : nullptr;
    }
    const QXColor* color = ZRCThemeManager::getColor("navigation");
    return color ? ColorLayer::create(color->getColor4B()) : nullptr;
}

}  // namespace

ZRCNavigationBar::ZRCNavigationBar() {
    QVNavigationBar::setBarHeight(ZRCThemeManager::Instance()->getNavigationBarHeight());
    if (ZRCConfiguration::Instance()->getValue(backAnimationOffKey).asBool()) QVNavigationBar::setBackAnimated(false);
}

ZRCNavigationBar* ZRCNavigationBar::init(const Rect& frame) {
    return init(frame, ZRCNavigationBarStyle::Normal);
}

ZRCNavigationBar* ZRCNavigationBar::init(const Rect& frame, ZRCNavigationBarStyle style) {
    setFrame(frame);
    style_ = style;
    setBarHeight(frame.size.height);
    addBackButton();
    const QXColor* lineColor = themeColorOr("background_dark", defaultLineColor);
    bottomLine_ = addColorBlock(*getContentLayer(), lineColor, {0, -1, 0, 1}, frontmostZOrder);
    return this;
}

void ZRCNavigationBar::addBackButton() {
    QVButton* button = QVButton::Create()->init(QXImage::Create()->init(backIconFile));
    button->setContentSize({getBarHeight(), getBarHeight()});
    if (QXColor* color = ZRCThemeManager::getColor("navigation_text")) {
        button->setTextColor(color);
        button->setImageColor(color);
    }
    setBackButton(button);
}

void ZRCNavigationBar::layerDidAdd() {
    Super::layerDidAdd();
    QVText* title = getTitleLabel();
    title->setFrame({0, 0, getWidth(), ZRCThemeManager::Instance()->getNavigationBarHeight()});
    title->setTextColor(ZRCThemeManager::getColor("navigation_text"));
    if (style_ == ZRCNavigationBarStyle::Detail) title->setFont(QXFont::Create()->init(detailFontSize));
    if (bottomLine_) bottomLine_->setContentSize({getWidth(), bottomLine_->getContentSize().height});
    if (style_ == ZRCNavigationBarStyle::Home) addHomeButton();
    addBackground();
}

void ZRCNavigationBar::addHomeButton() {
    setHidesBackButton(true);
    ZRCButton* button = ZRCButton::Create()->init({0, 0, getBarHeight(), getBarHeight()}, ZRCButtonType::Navigation);
    button->setImage(QXImage::Create()->init(homeIconFile));
    button->setTextColor(QXColor::Create()->init(Color::WHITE));
    button->setTag(Tag::Home);
    button->addTarget(this, &ZRCNavigationBar::buttonTapped);
    setLeftLayer(button);
}

void ZRCNavigationBar::addBackground() {
    // Only the gradient takes the place of a background that the owner has set.
    if (getBackgroundLayer() && style_ != ZRCNavigationBarStyle::Gradient) return;
    if (Layer* background = makeBackground(style_)) setBackgroundLayer(background);
}

void ZRCNavigationBar::setBackgroundLayer(Layer* layer) {
    const RefPtr<Layer> old = background_.lock();
    if (layer == old) return;
    if (old) old->removeFromParent();
    background_ = layer;
    getContentLayer()->addChild(layer, backmostZOrder);
    layoutSublayers();
}

void ZRCNavigationBar::layoutSublayers() {
    Super::layoutSublayers();
    if (Layer* background = getBackgroundLayer()) {
        const float height = ZRCThemeManager::Instance()->getNavigationBarHeight();
        background->setContentSize({getWidth(), QVApplication::Instance()->safeAreaInsets().top + height});
    }
}

void ZRCNavigationBar::buttonTapped(Ref* sender) {
    const auto* controller = kindCast<QVLayerController>(getDismissDelegate());
    if (tagOf<Tag>(sender) != Tag::Home || !controller) return;
    if (QVNavigationController* stack = controller->getNavigationController()) stack->popLayerController(false);
}

}  // namespace service
