/*
 * Shows the background pictures in a two-column grid and makes the tapped one the game's
 * background. init picks the list of names from the type, and a cell's row number is an index into
 * that list throughout. The type must be set before the layer loads, because the grid is built at
 * that point and for backgrounds alone.
 */
#include "game/settings/MHThemeDetailLayerController.h"

#include "game/shell/Global.h"
#include "game/shell/LayerParts.h"
#include "game/shell/Prompts.h"
#include "game/shell/ThemeManager.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/screens/grid/QVQuiltLayerCell.h"

namespace game {
namespace {

enum class Tag { Picture = 0 };

constexpr Size pictureSize{720, 1280};
constexpr float rowHeight = 50;

}  // namespace

MHThemeDetailLayerController* MHThemeDetailLayerController::init(MHThemeType type) {
    type_ = type;
    // Cleared first so that a second init with another type does not keep the old names.
    names_.clear();
    if (type == MHThemeType::Background) {
        names_ = {"background_wood", "background_wood_light", "background_grass", "background_pattern_1"};
    }
    return this;
}

void MHThemeDetailLayerController::layerDidLoad() {
    if (type_ != MHThemeType::Background) return;
    const auto [width, height] = getLayerSize();
    auto* grid = QVQuiltLayer::Create()->init({0, 0, width, height - ThemeManager::Instance()->navigationBarHeight()});
    grid->setDataSource(this);
    grid->delegate = this;
    getLayer()->addChild(grid);
    // Comes after the data source and the delegate are set, since a reload needs them for the
    // number and the size of the cells.
    grid->reloadData();
}

void MHThemeDetailLayerController::layerDidAppear(QXContext*) {
    setNavigationBarTitle(getTitle());
}

long MHThemeDetailLayerController::quiltLayerNumberOfCells(QVQuiltLayer*) {
    return std::ssize(names_);
}

long MHThemeDetailLayerController::quiltLayerNumberOfColumns(QVQuiltLayer*) {
    return 2;
}

float MHThemeDetailLayerController::quiltLayerHeightForCellAtIndexPath(QVQuiltLayer* grid, QXIndexPath*) {
    return type_ == MHThemeType::Background ? grid->cellHeight(pictureSize) : 0;
}

QVQuiltLayerCell* MHThemeDetailLayerController::quiltLayerCellAtIndexPath(QVQuiltLayer* grid, QXIndexPath* path) {
    QVQuiltLayerCell* cell = grid->dequeueReusableCellWithReuseIdentifier("cell");
    if (!cell) {
        cell = QVQuiltLayerCell::Create()->init("cell");
        const float margin = cell->getMargin();
        // The same method that gives the grid its cell height, so the picture fits its cell with
        // one margin left on each side.
        const float height = quiltLayerHeightForCellAtIndexPath(grid, path);
        auto* picture =
            QVImageLayer::Create()->init({margin, margin, grid->cellWidth() - 2 * margin, height - 2 * margin});
        picture->setTag(Tag::Picture);
        cell->addChild(picture);
    }
    // A reused cell still shows its former picture, so the image is replaced on every call. The
    // tag finds the picture again in new and reused cells alike.
    cell->getChildByTag<QVImageLayer>(Tag::Picture)
        ->setImage(loadImage(Global::Instance()->getBackgroundImageFile(names_[path->row])));
    return cell;
}

void MHThemeDetailLayerController::quiltLayerDidSelectCellAtIndexPath(QVQuiltLayer*, QXIndexPath* path) {
    // If the choice could not be stored, the player sees that notice alone and not the one that
    // reports a change.
    if (type_ == MHThemeType::Background && !Global::Instance()->setBackgroundImage(names_[path->row])) {
        return showUnsavedNotice();
    }
    showNotice(localized("MESSAGE_has_changed"));
}

long MHThemeDetailLayerController::tableLayerNumberOfRowsInSection(QVTableLayer*, long) {
    return std::ssize(names_);
}

float MHThemeDetailLayerController::tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) {
    return rowHeight * QXDevice::baseScale;
}

QVTableLayerCell* MHThemeDetailLayerController::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath*) {
    return reuseRow(table, "cell", [](QVTableLayerCell* row) {
        // The anchor set below is the middle of the left edge, so y is the row's centre: at scale
        // 1 a picture 30 high at y 25 covers 10 to 40 of the 50.
        auto* picture = QVImageLayer::Create()->init(Rect(15, rowHeight / 2, 30, 30) * QXDevice::baseScale);
        picture->setAnchorPoint({0, 0.5f});
        picture->setTag(Tag::Picture);
        row->addChild(picture);
        row->getTextLayer()->setFrame(Rect(60, 0, 200, rowHeight) * QXDevice::baseScale);
    });
}

}  // namespace game
