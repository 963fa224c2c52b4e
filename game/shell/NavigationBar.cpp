/*
 * Builds the bar in two stages: the constructor sets what needs no width, and layerDidAdd, which
 * reads the bar's width, places the title and adds the coloured blocks. layoutSublayers then keeps
 * the fill as wide as the bar. Screens reach the right end of the bar through setRightBarItem, by
 * way of their navigation controller.
 */
#include "game/shell/NavigationBar.h"

#include "game/shell/LayerParts.h"
#include "game/shell/ThemeManager.h"
#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QVApplication.h"
#include "service/ui/ColorBlock.h"

namespace game {

NavigationBar::NavigationBar() {
    const ThemeManager* theme = ThemeManager::Instance();
    QVNavigationBar::setBarHeight(theme->navigationBarHeight());
    getTitleLabel()->setFont(QXFont::Create()->init(14));

    QVButton* back = makeButton({0, 0, theme->navigationButtonWidth(), theme->navigationBarHeight()}, "icon/back.png");
    back->setImageColor(theme->navigationTextColor);
    QVNavigationBar::setBackButton(back);
}

NavigationBar* NavigationBar::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

void NavigationBar::layerDidAdd() {
    Super::layerDidAdd();
    const ThemeManager* theme = ThemeManager::Instance();
    getTitleLabel()->setFrame({0, 0, getWidth(), theme->navigationBarHeight()});
    getTitleLabel()->setTextColor(theme->navigationTextColor);

    // The fill reaches up under the status bar.
    const float topInset = QVApplication::Instance()->safeAreaInsets().top;
    fillLayer_ = addColorBlock(*getContentLayer(), theme->navigationColor, {0, 0, getWidth(), topInset + getHeight()});
    // Takes up the strip from -1 to 0, just below the bar's lower edge, and lies in front of the
    // other content.
    addColorBlock(*getContentLayer(), theme->navigationLineColor, {0, -1, getWidth(), 1}, frontmostZOrder);
}

void NavigationBar::layoutSublayers() {
    Super::layoutSublayers();
    // Until layerDidAdd has run there is no fill to resize.
    if (!fillLayer_) return;
    const float topInset = QVApplication::Instance()->safeAreaInsets().top;
    fillLayer_->setContentSize({getWidth(), topInset + ThemeManager::Instance()->navigationBarHeight()});
}

void setRightBarItem(const QVLayerController* screen, QVLayer* item) {
    if (QVNavigationController* stack = screen->getNavigationController())
        stack->getNavigationBar()->setRightLayer(item);
}

}  // namespace game
