#include "qorvex/runtime/console/QXDebugController.h"

#include "platform/engine/app/Director.h"
#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "qorvex/ui/controls/QVButton.h"

namespace qorvex {
namespace {

constexpr float barHeight = 50;

QVNavigationBar* createBar() {
    const Size size(Director::getInstance()->getWinSize().width, barHeight * QXDevice::baseScale);
    auto* bar = QVNavigationBar::Create()->init(Rect(Vec2::ZERO, size));
    bar->setBarHeight(size.height);
    bar->getBackButton()->setTouchDepth(QXDebugController::touchDepth);
    bar->setBackgroundLayer(QXDebugController::createAccentLayer(size));

    Layer* line = QXDebugController::createAccentLayer({size.width, 1});
    line->setPosition(0, -1);
    bar->addChild(line);
    return bar;
}

}  // namespace

Layer* QXDebugController::createAccentLayer(Size size) {
    const QXColor* color = QXDebug::Instance()->getDebugColor();
    return ColorLayer::create(color ? color->getColor4B() : Color::CLEAR, size);
}

QXDebugController::QXDebugController() {
    QVNavigationController::setNavigationBar(createBar());
}

QXDebugController* QXDebugController::init(QVLayerController* root) {
    Super::init(root);
    return this;
}

void QXDebugController::layerDidLoad() {
    Super::layerDidLoad();
    getLayer()->addChild(ColorLayer::create(Color::WHITE, getLayerSize()), backmostZOrder);

    auto* touchCatcher = QVButton::Create()->init(getLayer()->getBounds());
    touchCatcher->setTouchDepth(touchDepth - 1);
    getLayer()->addChild(touchCatcher, backmostZOrder);
}

}  // namespace qorvex
