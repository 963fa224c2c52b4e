/*
 * Lists fixed help texts in a table below a title bar. layerDidLoad() builds both and hands the
 * table this object, which then answers its questions about the number, height and content of the
 * rows. The button in the bar leads to onClose(), which dismisses the screen.
 */
#include "game/board/WBHelpLayerController.h"

#include "community/data/ZRNAdManager.h"
#include "game/shell/LayerParts.h"
#include "game/shell/ThemeManager.h"
#include "qorvex/foundation/values/QXFont.h"

namespace game {
namespace {

// One entry is one row, and the row count follows the array. The first entry is two literals that
// join into one string because no comma stands between them; the parentheses show that this is
// meant.
constexpr const char* helpTexts[] = {
    ("[게임 방법]\n 1. 상단 우측 - 참가자를 입력 후 선택, 2. 상단 좌측 - 벌칙을 정하고 개수를 선택 (참가자 보다 벌칙이 "
     "많으면 안됩니다.), 3. 시작 버튼 클릭"),
    "[시작 방법]\n 시작 버튼을 누르면 동시에 시작하며 참가자 이름을 누르면 하나씩 결과를 확인 할 수 있습니다.",
    "[사다리 팁]\n 사다리 사이를 터치하면 중간에 다리가 생깁니다.",
    "[조작 방법]\n 참가자는 체크박스를 눌러서 선택 할 수 있으며 가장 최근 사용한 참가자 순으로 보여줍니다.",
    "[공유]\n 사다리 결과를 확인한 후 카카오톡으로 보낼 수 있습니다.",
};

constexpr int barColorCode = 0xFB8C00;
constexpr float closeButtonWidth = 60;
// All rows share this height, so a longer text has to fit into it or the value has to grow.
constexpr float rowHeight = 80;
constexpr float textMargin = 20;

}  // namespace

void WBHelpLayerController::layerDidLoad() {
    const auto [width, height] = getLayerSize();
    const float barHeight = ThemeManager::Instance()->navigationBarHeight();
    addBackdrop(getLayer(), Color::WHITE);
    addTitleBar({0, height - barHeight, width, barHeight});

    QVTableLayer* table = makeTable(this, {0, 0, width, height - barHeight});
    // The empty footer is as high as the banner, so the last row can be scrolled clear of it.
    table->setTableFooterLayer(QVLayer::Create()->init({0, 0, width, ZRNAdManager::Instance()->bannerHeight()}));
    getLayer()->addChild(table);
}

void WBHelpLayerController::addTitleBar(const Rect& frame) {
    QVLayer* bar = addPanel(getLayer(), frame);
    addBackdrop(bar, QXColor::Create()->initWithHex(barColorCode)->getColor4B());

    QVButton* close = makeButton({0, 0, closeButtonWidth * QXDevice::baseScale, bar->getHeight()}, "res/icon_down.png");
    close->addTarget(this, &WBHelpLayerController::onClose);
    bar->addChild(close);

    // The title spans the whole bar, so it is centred on the screen and not in the space beside
    // the button.
    addText(bar, bar->getBounds(), "도움말", {.color = Color::WHITE, .align = QXAlign::Center})
        ->setFont(QXFont::Create()->initWithBold(18));
}

void WBHelpLayerController::onClose(Ref*) {
    dismissLayerController();
}

// The section is not looked at, as all the texts form a single list.
long WBHelpLayerController::tableLayerNumberOfRowsInSection(QVTableLayer*, long) {
    return std::ssize(helpTexts);
}

float WBHelpLayerController::tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) {
    return rowHeight * QXDevice::baseScale;
}

// The lambda sets up what is the same for each row, the frame, insets and colour, and is meant for
// a new cell only.
QVTableLayerCell* WBHelpLayerController::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    QVTableLayerCell* row = reuseRow(table, "cell", [&](QVTableLayerCell* fresh) {
        QVText* text = fresh->getTextLayer();
        text->setFrame({0, 0, table->getWidth(), rowHeight * QXDevice::baseScale});
        text->setTextEdgeInsets(QVEdgeInsets{.left = textMargin, .right = textMargin} * QXDevice::baseScale);
        text->setTextColor(makeColor({90, 90, 90}));
    });
    // Set outside the lambda, because a reused cell still carries the text of the row it showed
    // before. The index is in range, as the row count comes from the same array.
    row->getTextLayer()->setText(helpTexts[path->row]);
    return row;
}

}  // namespace game
