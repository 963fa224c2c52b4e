/*
 * Lays a text field into the bar with an icon at its left end, and leaves the text itself to the
 * field. The icon is a child of the field and moves with it. The frames come from the bar's size,
 * before the children first enter and again once the bar has been added.
 */
#include "qorvex/ui/text/QVSearchBar.h"

#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/images/QVImageLayer.h"

namespace qorvex {
namespace {

constexpr float fontSize = 14;
constexpr QVEdgeInsets fieldMargins{7, 10, 7, 10};
// The icon's margin of 5 plus its width of 20, so the text starts where the icon ends.
constexpr QVEdgeInsets textInsets{.left = 25};
constexpr Size iconSize{20, 20};
constexpr float iconMargin = 5;

}  // namespace

QVSearchBar::QVSearchBar()
    : searchTextField(QVTextField::Create()),
      searchIconLayer_(QVImageLayer::Create()->init(skinPath("QVSearchBar", "icon_search.png"))) {
    searchTextField->setFont(QXFont::Create()->init(fontSize));
    searchTextField->setPlaceholder("Search");
    searchTextField->setIgnoresAnchorForPosition(true);
    searchTextField->setTextEdgeInsets(textInsets * QXDevice::baseScale);
    addChild(searchTextField);

    searchIconLayer_->setAnchorPoint({0, 0.5f});
    searchTextField->addChild(searchIconLayer_);
}

void QVSearchBar::onEnter() {
    // The field enters before the bar, and builds its box at the size it has then.
    if (!didAdd()) placeParts();
    Super::onEnter();
}

void QVSearchBar::layerDidAdd() {
    Super::layerDidAdd();
    placeParts();
}

void QVSearchBar::placeParts() {
    const QVEdgeInsets margins = fieldMargins * QXDevice::baseScale;
    // The field comes first, because the icon is centred on its height. At scale 1 a bar of 200 by
    // 44 gives a field of 180 by 30.
    searchTextField->setFrame(
        {margins.left, margins.bottom, getWidth() - margins.horizontal(), getHeight() - margins.vertical()});
    searchIconLayer_->setFrame(
        {Vec2(iconMargin * QXDevice::baseScale, searchTextField->getHeight() / 2), iconSize * QXDevice::baseScale});
}

}  // namespace qorvex
