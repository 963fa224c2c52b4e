/*
 * Builds wheels side by side out of table layers and keeps the picker's own record of the row
 * selected in each. Rows flow from the data source through the table callbacks into reusable
 * cells; a drag flows back through the scroll callbacks, which snap the wheel to the nearest row,
 * store it and tell the delegate. Columns are built at the first entry into the scene, or again
 * when the data source changes after that. They exist only while there is a data source, so code
 * that has found a column uses dataSource_ without a check.
 */
#include "qorvex/ui/pickers/QVPickerLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/scene/ColorLayer.h"
#include "platform/engine/scene/GradientLayer.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/images/QVImageStretchable.h"

namespace qorvex {
namespace {

constexpr char rowIdentifier[] = "ComponentCell";
// Finds the data source's layer again inside a reused cell.
constexpr int rowLayerTag = 1000;
constexpr float defaultRowHeight = 40;
constexpr float wheelSideInset = 5;
constexpr float frameSideWidth = 15;  // points, whatever the scale

// Opacity out of 255: the shades are about 94% white at the outer edges and about 63% next to the
// middle row.
constexpr Color outerShade = Color::WHITE.withAlpha(240);
constexpr Color innerShade = Color::WHITE.withAlpha(160);
constexpr Color bandLineColor = Color::BLACK.withAlpha(180);

std::string skin(const char* file) {
    return skinPath("QVPickerLayer", file);
}

}  // namespace

// Rows have a whole height: at a scale of 1.33 the default of 40 becomes 53.2 and is rounded to
// 53.
QVPickerLayer::QVPickerLayer() : rowHeight_(static_cast<int>(std::lround(defaultRowHeight * QXDevice::baseScale))) {}

QVPickerLayer::~QVPickerLayer() {
    removeContent();
}

QVPickerLayer* QVPickerLayer::init(const Rect& frame) {
    return init(frame, QVPickerLayerStyleWhite);
}

QVPickerLayer* QVPickerLayer::init(const Rect& frame, QVPickerLayerStyle style) {
    Super::init(frame);
    style_ = style;
    // The inset is where the first column starts, and the wheel's backings and glass end as far
    // from the right edge.
    if (style == QVPickerLayerStyleWhite) sideInset_ = 0;
    if (style == QVPickerLayerStyleWheel) sideInset_ = wheelSideInset * QXDevice::baseScale;
    return this;
}

void QVPickerLayer::setDataSource(QVPickerLayerDataSource* dataSource) {
    if (dataSource == dataSource_) return;
    // The old columns go before the pointer changes, so their tables never put questions to a
    // source they were not built from. Before the first entry the source is just stored, and
    // layerDidAdd() builds from it.
    removeContent();
    dataSource_ = dataSource;
    if (!didAdd()) return;
    addContent();
    reloadData();
}

void QVPickerLayer::setDelegate(QVPickerLayerDelegate* delegate) {
    // Reloads for a new delegate; clearing it or setting the same one again leaves the wheels
    // alone.
    if (std::exchange(delegate_, delegate) != delegate && delegate) reloadData();
}

void QVPickerLayer::onEnter() {
    // A wheel that was still spinning when the picker left the scene has stopped anywhere, and selected nothing.
    for (const auto& [table, selectedRow] : std::vector(columns_)) {
        // The loop runs over a copy with references of its own, so the tables stay alive even if
        // columns_ changes meanwhile.
        table->setContainerOffset(offsetForRow(selectedRow, table->numberOfRowsInSection(0)));
    }
    Super::onEnter();
}

void QVPickerLayer::layerDidAdd() {
    Super::layerDidAdd();
    // The decoration is added before the columns but at the front z-order, so it still covers
    // them, also after a new data source has rebuilt them.
    if (style_ == QVPickerLayerStyleWhite) addWhiteShades();
    if (style_ == QVPickerLayerStyleWheel) addWheelFrame();
    addContent();
    reloadData();
}

// The same distance lies above and below the middle row, so it serves as both insets of a column.
// In a picker 200 high with rows of 40 it is 80, and the middle row spans 80 to 120.
float QVPickerLayer::middleRowTop() const {
    return (getHeight() - static_cast<float>(rowHeight_)) / 2;
}

void QVPickerLayer::addWhiteShades() {
    const float height = middleRowTop();
    const auto addBand = [&](Color top, Color bottom, float y, float lineY) {
        auto* band = GradientLayer::create(top, bottom);
        band->setContentSize({getWidth(), height});
        band->setPosition(0, y);
        addChild(band, frontmostZOrder);

        auto* line = ColorLayer::create(bandLineColor, {getWidth(), 1});
        line->setPosition(0, lineY);
        band->addChild(line, frontmostZOrder);
    };
    // With a height of 200 and bands of 80, the upper band starts at 121 with its line at its
    // lower edge, and the lower one starts at 0 with its line at 80. The shades are swapped so
    // that both bands grow denser away from the middle row.
    addBand(outerShade, innerShade, getHeight() - height + 1, 0);
    addBand(innerShade, outerShade, 0, height);
}

void QVPickerLayer::addWheelFrame() {
    const auto [width, height] = getContentSize();
    const auto addPiece = [this](const char* file, const Rect& frame) {
        auto* piece = QVImageLayer::Create()->init(skin(file));
        piece->setFrame(frame);
        addChild(piece, frontmostZOrder);
        return piece;
    };
    addPiece("wheel_shadow.png", getBounds());
    addPiece("frame_left.png", {0, 0, frameSideWidth, height});
    addPiece("frame_right.png", {width - frameSideWidth, 0, frameSideWidth, height});
    addPiece("frame_middle.png", {frameSideWidth, 0, width - 2 * frameSideWidth, height});
    // The glass is placed at half the height and anchored at its own middle, so it covers the
    // middle row: 80 to 120 in a picker 200 high with rows of 40.
    addPiece("picker_glass.png", {sideInset_, height / 2, width - 2 * sideInset_, static_cast<float>(rowHeight_)})
        ->setAnchorPoint({0, 0.5f});
}

void QVPickerLayer::addContent() {
    if (!dataSource_) return;
    // The count is asked while the old columns still stand. The new ones follow one another from
    // the inset: with an inset of 5 and widths of 100 and 80 they start at 5 and 105.
    const long count = dataSource_->numberOfComponentsInPickerLayer(this);
    removeContent();
    float x = sideInset_;
    for (long component = 0; component < count; ++component) {
        const float width = dataSource_->pickerLayerWidthForComponent(this, component);
        addColumn({x, 0, width, getHeight()});
        x += width;
    }
}

void QVPickerLayer::addColumn(const Rect& frame) {
    auto* table = QVTableLayer::Create()->init(frame);
    table->setTouchDepth(getTouchDepth());
    table->setSeparatorColor(QXColor::Create()->init(Color::CLEAR));
    table->setScrollDelegate(this);
    table->setDataSource(this);
    table->delegate = this;
    // Room of one band at both ends lets the first and the last row reach the middle.
    table->setContainerInset({.top = middleRowTop(), .bottom = middleRowTop()});
    table->setVerticalScrollIndicatorVisibility(QVScrollLayerIndicatorVisibility::Never);
    table->setHorizontalScrollIndicatorVisibility(QVScrollLayerIndicatorVisibility::Never);

    // The table asks for its rows as it enters, so it has to be a column by then.
    columns_.push_back({table});
    addChild(table);

    Node* backing = nullptr;
    if (style_ == QVPickerLayerStyleWhite) backing = ColorLayer::create(Color::WHITE);
    if (style_ == QVPickerLayerStyleWheel) backing = QVImageStretchable::Create()->init(skin("background_wheel.png"));
    if (!backing) return;
    // Columns that share out the picker's whole width reach past its right edge, by as much as they are inset.
    const float room = std::max(getWidth() - sideInset_ - frame.minX(), 0.0f);
    // In a wheel picker 200 wide with an inset of 5, the second of two columns of 100 starts at
    // 105. Its room is 90, so its backing ends at 195, while the table keeps its full width.
    backing->setContentSize({std::min(frame.size.width, room), frame.size.height});
    table->addChild(backing, backmostZOrder, QVScrollLayer::fixedChildTag);
}

void QVPickerLayer::removeContent() {
    // Emptying columns_ first means that a callback during the removal finds no column, while the
    // vector taken out keeps the tables alive through the loop.
    for (const Column& column : std::exchange(columns_, {})) {
        // A table that is handling a touch outlives its removal.
        column.table->setScrollDelegate(nullptr);
        column.table->setDataSource(nullptr);
        column.table->delegate = nullptr;
        column.table->removeFromParent();
    }
}

void QVPickerLayer::reloadData() {
    for (long component = 0; component < std::ssize(columns_); ++component) reloadDataInComponent(component);
}

void QVPickerLayer::reloadDataInComponent(long component) {
    if (QVTableLayer* table = tableLayerForComponent(component)) table->reloadData();
}

QVTableLayer* QVPickerLayer::tableLayerForComponent(long component) const {
    return component >= 0 && component < std::ssize(columns_) ? columns_[component].table.get() : nullptr;
}

long QVPickerLayer::componentFromTableView(const QVScrollLayer* table) const {
    const auto found = std::ranges::find_if(columns_, [&](const Column& column) { return column.table == table; });
    return found != columns_.end() ? found - columns_.begin() : -1;
}

long QVPickerLayer::numberOfRows(long component) {
    // A component of -1, from a table that is no column, ends here as 0 rows.
    return tableLayerForComponent(component) ? dataSource_->pickerLayerNumberOfRowsInComponent(this, component) : 0;
}

Vec2 QVPickerLayer::offsetForRow(long row, long rowCount) const {
    // Offsets rise to 0 at the last row: with 5 rows of 40, row 0 is at -160 and row 4 at 0. The
    // same row therefore needs another offset once the row count changes.
    return {0, static_cast<float>(rowHeight_ * (row + 1 - rowCount))};
}

int QVPickerLayer::selectedRowInComponent(long component) const {
    // The row chosen last, not the one passing the middle while the wheel turns. It goes back to 0
    // when the columns are rebuilt.
    return tableLayerForComponent(component) ? static_cast<int>(columns_[component].selectedRow) : 0;
}

void QVPickerLayer::selectRowInComponent(long row, long component, QXAnimated animated) {
    QVTableLayer* table = tableLayerForComponent(component);
    if (!table) return;
    const RefPtr self(this);  // the delegate may remove this picker
    // Stored before the delegate is called, so the delegate already reads the new row, and
    // onEnter() can restore it if the animation is cut short. The row is not clamped here: the
    // caller keeps it within the row count.
    columns_[component].selectedRow = row;
    table->setContainerOffset(offsetForRow(row, numberOfRows(component)), animated);
    if (delegate_) delegate_->pickerLayerDidSelectRowInComponent(this, row, component);
}

void QVPickerLayer::alignTableViewToRowBoundary(QVScrollLayer* table) {
    const long component = componentFromTableView(table);
    const long rows = numberOfRows(component);
    // No rows also covers a table that is no column. The row height is checked because it divides
    // below.
    if (rows <= 0 || rowHeight_ <= 0) return;
    const float depth =
        table->getContainerSize().height + table->getContainerOffset().y - table->getContainerInset().top;
    // Rounds to the nearest row, counted from 1, then shifts to 0: with rows of 40 a depth of 130
    // gives 3.25 and so row 2, and 145 gives row 3. A result beyond either end is clamped to the
    // first or last row.
    const long row = saturatingCast<long>(std::round(depth / static_cast<float>(rowHeight_)) - 1);
    selectRowInComponent(std::clamp(row, 0L, rows - 1), component, true);
}

long QVPickerLayer::tableLayerNumberOfRowsInSection(QVTableLayer* table, long) {
    return numberOfRows(componentFromTableView(table));
}

QVTableLayerCell* QVPickerLayer::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    const long component = componentFromTableView(table);
    QVTableLayerCell* cell = table->dequeueReusableCellWithIdentifier(rowIdentifier);
    // A new cell asks the data source for a layer; a reused one still has its own under the tag.
    // Where the source gives none, the cell stays blank.
    if (!cell) {
        cell = QVTableLayerCell::Create()->init(rowIdentifier);
        cell->setSeparatorColor(QXColor::Create()->init(Color::CLEAR));
        const Rect rect(0, 0, table->getWidth(), static_cast<float>(rowHeight_));
        if (QVLayer* rowLayer = dataSource_->pickerLayerLayerForComponentInRect(this, component, rect)) {
            rowLayer->setFrame(rect);
            cell->addChild(rowLayer, rowLayer->getLocalZOrder(), rowLayerTag);
        }
    }
    if (auto* rowLayer = kindCast<QVLayer>(cell->getChildByTag(rowLayerTag))) {
        dataSource_->pickerLayerSetDataForLayerRowInComponent(this, rowLayer, static_cast<long>(path->row), component);
    }
    return cell;
}

float QVPickerLayer::tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) {
    return static_cast<float>(rowHeight_);
}

void QVPickerLayer::tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    // The delegate may remove the picker in answer to the tap.
    const RefPtr self(this);
    if (!delegate_) return;
    delegate_->pickerLayerDidClickRowInComponent(this, static_cast<long>(path->row), componentFromTableView(table));
}

void QVPickerLayer::scrollLayerDidEndDraggingWillDecelerate(QVScrollLayer* table, bool decelerate) {
    // A wheel that still coasts is aligned when it stops, so one drag does not select twice.
    if (!decelerate) alignTableViewToRowBoundary(table);
}

void QVPickerLayer::scrollLayerDidEndDecelerating(QVScrollLayer* table) {
    alignTableViewToRowBoundary(table);
}

}  // namespace qorvex
