#include "service/ui/containers/ZRCNavigationController.h"

#include <cmath>

#include "platform/engine/app/Director.h"
#include "qorvex/runtime/QVApplication.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"
#include "service/ui/containers/ZRCNavigationBar.h"

namespace service {

namespace {

constexpr ZRCServiceCode gradientBarCode = 2001;

}  // namespace

ZRCNavigationController::ZRCNavigationController() {
    const Rect frame{0, 0, Director::getInstance()->getWinSize().width,
                     ZRCThemeManager::Instance()->getNavigationBarHeight()};
    const auto style =
        ZRCGlobal::serviceCode() == gradientBarCode ? ZRCNavigationBarStyle::Gradient : ZRCNavigationBarStyle::Normal;
    QVNavigationController::setNavigationBar(ZRCNavigationBar::Create()->init(frame, style));
}

ZRCNavigationController* ZRCNavigationController::init(QVLayerController* root) {
    Super::init(root);
    return this;
}

void ZRCNavigationController::layerDidLoad() {
    Super::layerDidLoad();
    const float bottom = QVApplication::Instance()->unsafeAreaRect().origin.y;
    const Size size = getLayerSize();
    addColorBlock(*getLayer(), ZRCThemeManager::getColor("background"),
                  {0, bottom, size.width, size.height + std::abs(bottom)});
}

}  // namespace service
