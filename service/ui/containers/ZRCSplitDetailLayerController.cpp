/*
 * Builds a two-pane screen when its layer loads, a table on the left and a navigation stack on the
 * right, and then serves as the table's data source and delegate. The table's sections and rows
 * are counted from nested arrays that the owner has filled by then, while the labels are handed
 * out without text. The left bar and the right stack come into being during loading, so the title
 * setters check for them first.
 */
#include "service/ui/containers/ZRCSplitDetailLayerController.h"

#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/containers/ZRCNavigationBar.h"

namespace service {
namespace {

constexpr char rowIdentifier[] = "LeftCell";
/// Of the screen's width.
constexpr float tableShare = 0.25f;
constexpr float headerHeight = 20;
constexpr float headerInset = 5;
constexpr float rowInset = 10;

// The y axis runs upward, so the bar's y is what its height leaves of the pane's: a pane 700 high
// with a bar of 60 puts it at y 640.
ZRCNavigationBar* makeBarAtop(Size pane) {
    const float height = ZRCThemeManager::Instance()->getNavigationBarHeight();
    return ZRCNavigationBar::Create()->init({0, pane.height - height, pane.width, height});
}

// The inset is in unscaled units; the device's base scale is applied here, so callers must not
// multiply it first.
void styleLabel(QVText* label, float inset) {
    label->setTextEdgeInsets({.left = inset * QXDevice::baseScale});
    label->setTextColor(QXColor::Create()->init(Color::WHITE));
}

}  // namespace

ZRCSplitDetailLayerController::ZRCSplitDetailLayerController() : sections_(QXArray::create()) {}

void ZRCSplitDetailLayerController::setRightNavigationController(QVNavigationController* stack) {
    rightNavigationController_ = stack;
}

void ZRCSplitDetailLayerController::setLeftTitle(const QXString* title) {
    if (leftBar_ && title) leftBar_->getTitleLabel()->setText(title->stdValue());
}

void ZRCSplitDetailLayerController::setRightTitle(const QXString* title) {
    if (!rightNavigationController_ || !title) return;
    rightNavigationController_->getNavigationBar()->getTitleLabel()->setText(title->stdValue());
}

// Pops the stack that this screen is on, not the right pane's; on no stack, or with another tag,
// nothing happens.
void ZRCSplitDetailLayerController::buttonClicked(Ref* sender) {
    QVNavigationController* stack = getNavigationController();
    if (stack && tagOf<Tag>(sender) == Tag::Back) stack->popLayerController(true);
}

void ZRCSplitDetailLayerController::layerDidLoad() {
    const auto [width, height] = getLayerSize();
    // A layer 1200 wide gives the table 300 and starts the right pane at x 300 with the remaining
    // 900.
    const float tableWidth = tableShare * width;
    addLeftPane({tableWidth, height});
    addRightPane({tableWidth, 0, width - tableWidth, height});
}

void ZRCSplitDetailLayerController::addLeftPane(Size size) {
    leftBar_ = makeBarAtop(size);
    leftBar_->setDismissDelegate(this);
    leftBar_->getTitleLabel()->setText(getTitle());
    getLayer()->addChild(leftBar_, frontmostZOrder);

    auto* table = QVTableLayer::Create()->init({0, 0, size.width, size.height - leftBar_->getHeight()},
                                               QVTableLayerStyle::PinnedHeaders);
    table->setDataSource(this);
    table->delegate = this;
    table->setSeparatorColor(ZRCThemeManager::getColor("separator"));
    getLayer()->addChild(table);
}

void ZRCSplitDetailLayerController::addRightPane(const Rect& frame) {
    rightNavigationController_ = adopt(QVNavigationController::New());
    rightNavigationController_->getLayer()->setFrame(frame);
    // The bar gets the size alone, since it lies within the stack's layer, which already carries
    // the frame's offset.
    rightNavigationController_->setNavigationBar(makeBarAtop(frame.size));
    getLayer()->addChild(rightNavigationController_->getLayer(), backmostZOrder);
}

long ZRCSplitDetailLayerController::numberOfSectionsInTableLayer(QVTableLayer* /*table*/) {
    return sections_->count();
}

long ZRCSplitDetailLayerController::tableLayerNumberOfRowsInSection(QVTableLayer* /*table*/, long section) {
    return count(kindCast<QXArray>(sections_->getObjectAtIndex(section)));
}

QVLayer* ZRCSplitDetailLayerController::tableLayerHeaderLayerForSection(QVTableLayer* table, long /*section*/) {
    QVLayer* header = QVLayer::Create()->init({0, 0, table->getWidth(), headerHeight * QXDevice::baseScale});
    QVText* label = QVText::Create()->init(header->getBounds());
    styleLabel(label, headerInset);
    header->addChild(label);
    header->setUserData(label);
    return header;
}

float ZRCSplitDetailLayerController::tableLayerHeightForRowAtIndexPath(QVTableLayer* /*table*/, QXIndexPath* /*path*/) {
    return ZRCThemeManager::Instance()->getThemeFloat("cell_menu_height");
}

QVTableLayerCell* ZRCSplitDetailLayerController::tableLayerCellForRowAtIndexPath(QVTableLayer* table,
                                                                                 QXIndexPath* path) {
    // A reused row is handed back untouched, so a subclass must set whatever differs between rows
    // each time, not just on new ones.
    if (QVTableLayerCell* row = table->dequeueReusableCellWithIdentifier(rowIdentifier)) return row;

    QVTableLayerCell* row = QVTableLayerCell::Create()->init(rowIdentifier);
    QVText* title = row->getTextLayer();
    styleLabel(title, rowInset);
    // The frame's offset adds to the text inset from styleLabel: 10 and 10 put the text 20 units
    // from the row's edge, before scaling.
    title->setFrame(
        {rowInset * QXDevice::baseScale, 0, table->getWidth(), tableLayerHeightForRowAtIndexPath(table, path)});
    title->setAnchorPoint(Vec2::ZERO);
    return row;
}

}  // namespace service
