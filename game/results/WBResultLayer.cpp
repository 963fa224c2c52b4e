/*
 * Lays out a sheet over the screen: a paper background, a table of games, a title bar with its
 * buttons and a DONE button below. init does all the building and then loads the history into the
 * table, so the sheet is complete before it is shown. DONE and the cross lead to the same handler,
 * which counts the closing and dismisses the sheet. The share button turns the first game into a
 * page of text, which is saved as a picture and then shared.
 */
#include "game/results/WBResultLayer.h"

#include "game/results/ShareScreenShotLayer.h"
#include "game/shell/Global.h"
#include "game/shell/LayerParts.h"
#include "game/shell/ThemeManager.h"
#include "game/storage/ResultHistory.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/images/QVImageStretchable.h"

namespace game {
namespace {

enum class Tag { Share = 0 };

constexpr float panelWidth = 280;
constexpr float headerHeight = 64;
constexpr float bottomHeight = 60;
constexpr Size titleSize{205, 40};
constexpr float sectionHeaderHeight = 20;

// The margins of the panel's own picture, in points whatever the scale.
constexpr QVEdgeInsets paperMargin{.top = 5, .left = 9, .bottom = 6, .right = 9};

QVImageStretchable* addStretched(QVLayer* parent, const char* file, const Rect& frame) {
    auto* picture = QVImageStretchable::Create()->init(file);
    picture->setFrame(frame);
    parent->addChild(picture);
    return picture;
}

}  // namespace

WBResultLayer::WBResultLayer() {
    // Set here because init reads it back for the table and the buttons, which must all sit at the
    // sheet's own depth.
    setTouchDepth(2);
}

WBResultLayer* WBResultLayer::init(Type type) {
    const float scale = QXDevice::baseScale;
    const Rect panel((QXDevice::winWidth - panelWidth * scale) / 2, 0.1f * QXDevice::winHeight, panelWidth * scale,
                     0.8f * QXDevice::winHeight);
    addPaper(panel);

    // The list leaves 62 scaled points free at the bottom and 128 - 62 = 66 at the top, just
    // enough to clear the 60 of the bottom strip and the 64 of the header.
    const Rect list(panel.origin + Vec2(8, 62) * scale,
                    {panel.size.width - 15 * scale, panel.size.height - 128 * scale});
    table_ = makeTable(this, list, Color{220, 220, 220});
    table_->setTouchDepth(getTouchDepth());
    getContainerLayer()->addChild(table_);

    addTitle(panel, type);

    QVButton* done =
        makeButton({list.minX(), list.minY() - bottomHeight * scale, list.size.width, bottomHeight * scale}, {},
                   localized("BUTTON_DONE"));
    done->setFont(QXFont::Create()->init(14));
    addDismissButton(getContainerLayer(), done);

    std::vector<GameResult> results = ResultHistory::read();
    // The history comes newest first, so cutting it to one entry keeps the latest game. With five
    // games, Newest leaves 1 and All leaves 5. The test for an empty history matters: resizing
    // that to 1 would add a blank game instead.
    if (type != Type::All) results.resize(type == Type::Newest && !results.empty() ? 1 : 0);
    setResults(std::move(results));
    return this;
}

void WBResultLayer::addPaper(const Rect& panel) {
    const float scale = QXDevice::baseScale;
    const float width = panel.size.width - paperMargin.horizontal();
    // The strips are children of the paper, so they are placed from its corner and not from the
    // screen's. At scale 1 a panel 400 high puts the header at 400 - 5 - 64 = 331, and both strips
    // are 280 - 18 = 262 wide.
    const float headerY = panel.size.height - paperMargin.top - headerHeight * scale;
    QVLayer* paper = addStretched(getContainerLayer(), "res/modal_bg.png", panel);
    addStretched(paper, "res/modal_header.png", {paperMargin.left, headerY, width, headerHeight * scale});
    addStretched(paper, "res/modal_bottom.png", {paperMargin.left, paperMargin.bottom, width, bottomHeight * scale});
}

void WBResultLayer::addTitle(const Rect& panel, Type type) {
    const float scale = QXDevice::baseScale;
    const std::string text = type == Type::Newest ? localized("RESULT") : type == Type::All ? localized("HISTORY") : "";
    QVText* title =
        addText(getContainerLayer(), {{panel.minX() + 20 * scale, panel.maxY() - 55 * scale}, titleSize * scale}, text,
                {.size = 16});
    if (type == Type::Newest) addShareButton(title);

    const float side = title->getHeight();
    // The cross is a child of the title but starts at its right edge. At scale 1 it covers 205 to
    // 245 in the title, which is 225 to 265 in the panel of 280.
    QVButton* close = makeButton({title->getWidth(), 0, side, side}, {});
    addPicture(close, "res/modal_cancel_btn.png", Rect(0.25f, 0.25f, 0.5f, 0.5f) * side);
    addDismissButton(title, close);
}

void WBResultLayer::addShareButton(QVLayer* title) {
    const float side = title->getHeight();
    // Sits left of the cross with a gap of 10: at scale 1 the title is 205 wide and 40 high, so
    // the button runs from 155 to 195.
    QVButton* share = makeButton({title->getWidth() - side - 10 * QXDevice::baseScale, 0, side, side}, {});
    share->addTarget(this, &WBResultLayer::buttonTapped);
    share->setTouchDepth(getTouchDepth());
    share->setTag(Tag::Share);
    addPicture(share, "icon/share_full.png", Rect(0.15f, 0.35f, 0.7f, 0.7f) * side)->setColor(makeColor(Color::BLACK));
    addText(share, Rect(0, 0, 1, 0.3f) * side, localized("BUTTON_SHARE"), {.align = QXAlign::Center});
    title->addChild(share);
}

// The button's frame is relative to the given parent: the container for DONE, the title for the
// cross.
void WBResultLayer::addDismissButton(QVLayer* parent, QVButton* button) {
    button->addTarget(this, &WBResultLayer::onResultDismissButton);
    button->setTouchDepth(getTouchDepth());
    // A game can end while its screen slides away, and the set-up screen's START has this depth too.
    button->setTouchPriority(button->getTouchPriority() - 1);
    parent->addChild(button);
}

QVLayer* WBResultLayer::tableLayerHeaderLayerForSection(QVTableLayer* table, long section) {
    const float scale = QXDevice::baseScale;
    auto* header = QVImageLayer::Create()->init("res/modal_header.png");
    header->setContentSize({0, sectionHeaderHeight * scale});
    addText(header, {10, 0, 200 * scale, header->getHeight()}, getResults()[section].dateText());
    // A line one scaled point high along the lower edge. It takes its width from the table because
    // the header's own content width is 0.
    addBackdrop(addPanel(header, {0, 0, table->getWidth(), scale}),
                ThemeManager::Instance()->navigationColor->getColor4B());
    return header;
}

void WBResultLayer::styleRow(QVTableLayerCell* row) {
    row->setTouchPriority(-129);
}

void WBResultLayer::buttonTapped(Ref* sender) {
    // The check for an empty list guards front() below, which is undefined on an empty vector.
    if (tagOf<Tag>(sender) != Tag::Share || getResults().empty()) return;
    const GameResult& result = getResults().front();
    std::vector<std::string> rows;
    // The page stacks its rows from the bottom up, so the pairs go in reversed: A, B, C is passed
    // as C, B, A and reads A, B, C from the top.
    for (auto pair = result.pairs.rbegin(); pair != result.pairs.rend(); ++pair) rows.push_back(pair->text());

    auto* page = ShareScreenShotLayer::Create()->init(ShareScreenShotLayerType::Result, std::move(rows));
    // The date goes in before addChild, because the page builds its heading from it when it is
    // added.
    page->setResultDate(result.date());
    page->setTouchDepth(getTouchDepth() + 1);
    addChild(page, frontmostZOrder);
    // Saving and the share delay run side by side and may end in either order; the page shares
    // once both are done. Saving needs the page already added, as its content is built at that
    // point.
    page->saveScreenShotJpg();
    page->shareScreenShot();
}

void WBResultLayer::onResultDismissButton(Ref*) {
    if (!isShowing()) return;  // a second tap while it slides out
    // Reached once per closing, whichever button was used, since the check above stops later taps.
    Global::Instance()->addInGameResetCount();
    dismiss();
}

}  // namespace game
