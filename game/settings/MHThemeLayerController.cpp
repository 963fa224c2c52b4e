/*
 * Shows one row per category and opens the picture grid for the row that is tapped. The table is
 * made once, when the layer loads; its rows are laid out from `categories_` whenever the table
 * asks for them. The reload before each appearance lets the preview follow a background chosen in
 * the grid that was pushed on top.
 */
#include "game/settings/MHThemeLayerController.h"

#include "game/shell/Global.h"
#include "game/shell/LayerParts.h"
#include "game/shell/NavigationController.h"
#include "game/shell/ThemeManager.h"
#include "qorvex/formats/locale/QXLocale.h"

namespace game {
namespace {

enum class Tag { Preview = 0 };

// Design units, multiplied by `QXDevice::baseScale` where they are used.
constexpr float margin = 15;
constexpr float labelWidth = 200;
constexpr Size backgroundPreviewSize{45, 67.5f};
constexpr Size otherPreviewSize{45, 45};

}  // namespace

void MHThemeLayerController::layerDidLoad() {
    const auto [width, height] = getLayerSize();
    table_ = makeTable(this, {0, 0, width, height - ThemeManager::Instance()->navigationBarHeight()}, slateGray);
    getLayer()->addChild(table_);
}

void MHThemeLayerController::layerWillAppear(QXContext*) {
    setNavigationBarTitle(localized("THEME"));
    if (table_) table_->reloadData();
}

long MHThemeLayerController::tableLayerNumberOfRowsInSection(QVTableLayer*, long) {
    return std::ssize(categories_);
}

float MHThemeLayerController::tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath* path) {
    return (categories_[path->row] == MHThemeType::Background ? 100.0f : 50.0f) * QXDevice::baseScale;
}

QVTableLayerCell* MHThemeLayerController::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    const float height = tableLayerHeightForRowAtIndexPath(table, path);
    // The builder sets up what rows share. Frames, text and image are set after it on every call,
    // since a reused row can come from another index.
    QVTableLayerCell* row = reuseRow(table, "cell", [&](QVTableLayerCell* fresh) {
        fresh->setAccessoryType(QVTableLayerCellAccessoryType::DisclosureIndicator);
        fresh->getTextLayer()->setTextColor(makeColor(Color::WHITE));
        addPicture(fresh, "res/table_cell.png", {0, 0, table->getWidth(), height}, backmostZOrder);
        auto* preview = QVImageLayer::Create()->init(Rect::ZERO);
        // Anchored at the middle of its left edge, so a y of `height / 2` centres it. At scale 1
        // the 67.5 high background preview fills 16.25 to 83.75 of its 100 high row, and the text
        // starts at 15 + 45 + 15 = 75.
        preview->setAnchorPoint({0, 0.5f});
        preview->setTag(Tag::Preview);
        fresh->addChild(preview);
    });

    const float scale = QXDevice::baseScale;
    const bool isBackground = categories_[path->row] == MHThemeType::Background;
    auto* preview = row->getChildByTag<QVImageLayer>(Tag::Preview);
    preview->setFrame(
        {{margin * scale, height / 2}, (isBackground ? backgroundPreviewSize : otherPreviewSize) * scale});
    row->getTextLayer()->setFrame({preview->getFrame().maxX() + margin * scale, 0, labelWidth * scale, height});
    if (isBackground) {
        row->getTextLayer()->setText(localized("BACKGROUND"));
        preview->setImage(loadImage(Global::Instance()->getBackgroundImageFile()));
    }
    return row;
}

void MHThemeLayerController::tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    auto* detail = MHThemeDetailLayerController::Create()->init(categories_[path->row]);
    // The title is copied from the row on screen; with no cell at that path, the grid opens
    // without one.
    if (const QVTableLayerCell* row = table->cellForRowAtIndexPath(path))
        detail->setTitle(row->getTextLayer()->getText());
    pushOver(this, detail);
}

}  // namespace game
