#include "qorvex/runtime/QVBlockageLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/actions/CallFunction.h"
#include "platform/engine/actions/Delay.h"
#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/graphics/RenderTarget.h"
#include "platform/engine/graphics/Sprite.h"
#include "platform/engine/graphics/Texture.h"
#include "platform/engine/scene/ColorLayer.h"
#include "platform/engine/scene/Scene.h"

namespace qorvex {
namespace {

constexpr uint8_t dimOpacity = 80;
constexpr float dimSeconds = 0.15f;
constexpr float removalDelay = 0.3f;

constexpr float screenshotScale = 0.2f;
constexpr uint8_t screenshotShadeOpacity = 100;
constexpr float screenshotFadeInSeconds = 0.2f;
constexpr float screenshotFadeOutDelay = 0.2f;
constexpr float screenshotFadeOutSeconds = 0.3f;
constexpr float screenshotRefreshInterval = 0.8f;

}  // namespace

void QVBlockageLayer::layerDidAdd() {
    Super::layerDidAdd();
    setSwallowsTouches(true);
    listenForTouches();
    if (style_ == Style::Dim) addDimming();
    if (!showsScreenshot(style_)) return;

    addScreenshot();
    screenshot_->setOpacity(0);
    screenshot_->runAction(FadeTo::fadeIn(screenshotFadeInSeconds));
    schedule(
        "updateScreenshot", [this](float elapsed) { updateScreenshot(elapsed); }, screenshotRefreshInterval, 1);
}

void QVBlockageLayer::removeFromParent() {
    const auto removeNow = [this] { Super::removeFromParent(); };
    if (screenshot_) {
        screenshot_->runAction(
            Sequence::create({Delay::create(screenshotFadeOutDelay), FadeTo::fadeOut(screenshotFadeOutSeconds),
                              CallFunction::create(removeNow)}));
    }
    runAction(Sequence::create({Delay::create(removalDelay), CallFunction::create(removeNow)}));
}

Node* QVBlockageLayer::getResizingScreenshot() const {
    const Size window = Director::getInstance()->getWinSize();
    const Size reduced = window * screenshotScale;
    auto* target = RenderTarget::create(static_cast<int>(reduced.width + 1), static_cast<int>(reduced.height));
    if (Scene* scene = Director::getInstance()->getRunningScene()) target->render(*scene, screenshotScale);

    auto* picture = Sprite::create();
    if (Image* image = target->getImage()) picture->setTexture(makeRef<Texture>(*image));
    const Size shown(std::max(1.0f, std::floor(reduced.width)), std::max(1.0f, std::floor(reduced.height)));
    picture->setTextureRect({Vec2::ZERO, shown});
    picture->setAnchorPoint(Vec2::ZERO);
    picture->setScale(window.width / shown.width, window.height / shown.height);
    picture->setCascadesOpacity(true);
    picture->addChild(ColorLayer::create(Color::BLACK.withAlpha(screenshotShadeOpacity), shown));
    return picture;
}

void QVBlockageLayer::updateScreenshot(float) {
    removeChild(screenshot_);
    addScreenshot();
}

void QVBlockageLayer::addDimming() {
    auto* dimming = ColorLayer::create(Color::CLEAR, getContentSize());
    addChild(dimming);
    dimming->runAction(FadeTo::create(dimSeconds, dimOpacity));
}

void QVBlockageLayer::addScreenshot() {
    screenshot_ = getResizingScreenshot();
    addChild(screenshot_, backmostZOrder);
}

}  // namespace qorvex
