/*
 * Shows a short table whose entries each lead to another screen, with the version in the footer.
 * The row count, the titles and the screens all come from the one `rows` array, so an entry is
 * added or moved there alone. The global menu is shown when this screen appears and hidden when it
 * pushes another.
 */
#include "community/screens/more/ZRNPlusMoreController.h"

#include "community/data/ZRNGlobal.h"
#include "community/screens/more/ZRNSettingController.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "service/core/text/ZRCLocalString.h"
#include "service/ui/screens/ZRCAppDownloadLayerController.h"
#include "service/ui/widgets/ZRCText.h"

namespace community {
namespace {

constexpr float footerHeight = 70;
constexpr float smallFontSize = 10;

QVLayerController* makeSettings() {
    return ZRNSettingController::Create();
}

QVLayerController* makeAppList() {
    auto* screen = ZRCAppDownloadLayerController::Create()->init(ZRCAppDownloadType::Plus);
    screen->setTitle(ZRCLocalString::zentribPlusApp());
    return screen;
}

// Functions are stored instead of their results: a title is looked up each time a cell is filled,
// and a screen is made only when its row is tapped. The order here is the order on screen.
constexpr struct {
    std::string (*title)();
    QVLayerController* (*makeScreen)();
} rows[] = {
    {ZRCLocalString::setting, makeSettings},
    {ZRCLocalString::zentribPlusApp, makeAppList},
};

ZRCText* makeSmallText(const Rect& frame, const std::string& text) {
    auto* label = ZRCText::Create()->init(frame);
    label->setText(text);
    label->setFont(QXFont::Create()->init(smallFontSize));
    label->setTextAlign(QXAlign::Center);
    return label;
}

QVLayer* makeFooter(float width) {
    auto* footer = QVLayer::Create()->init({0, 0, width, footerHeight * QXDevice::baseScale});
    // Three decimals are always printed, so a version of 1.5 reads "ver 1.500".
    footer->addChild(makeSmallText(footer->getBounds(),
                                   QXStringUtils::format("Zentrib Plus\nver %0.3f", ZRNGlobal::zentribPlusVersion())));
    return footer;
}

}  // namespace

ZRNPlusMoreController::ZRNPlusMoreController() {
    setTitle("MORE");
}

void ZRNPlusMoreController::layerDidLoad() {
    QVTableLayer* table = makeTable(frameBetweenBars());
    table->setTableFooterLayer(makeFooter(table->getWidth()));
    getLayer()->addChild(table);
}

// This runs at each appearance, not just the first, so the menu that was hidden by a push comes
// back on return.
void ZRNPlusMoreController::layerDidAppear(QXContext* context) {
    Super::layerDidAppear(context);
    showCloseButton(getNavigationController());
    showGlobalMenu();
}

long ZRNPlusMoreController::tableLayerNumberOfRowsInSection(QVTableLayer*, long) {
    return std::ssize(rows);
}

QVTableLayerCell* ZRNPlusMoreController::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    QVTableLayerCell* cell = dequeueTextCell();
    // A dequeued cell may have been used before and then has its arrow already; without this check
    // each reuse would add another.
    if (!cell->getDetailTextLayer()) {
        ZRCText* arrow = makeSmallText({table->getWidth(), 0, rowHeight(), rowHeight()}, ">");
        // The frame starts at the table's right edge, and this anchor pulls the arrow back inside.
        // With a width of 320 and a row height of 44 it covers x from 276 to 320.
        arrow->setAnchorPoint({1, 0});
        cell->setDetailTextLayer(arrow);
        cell->addChild(arrow);
    }
    // A path outside the array leaves the cell's text as it is.
    if (const auto row = rowOf(path, std::size(rows))) cell->getTextLayer()->setText(rows[*row].title());
    return cell;
}

void ZRNPlusMoreController::tableLayerDidSelectRowAtIndexPath(QVTableLayer*, QXIndexPath* path) {
    const auto row = rowOf(path, std::size(rows));
    // The bounds check protects the array access below, and a tap made while the screen is away
    // pushes no second screen.
    if (!row || isAway()) return;
    push(rows[*row].makeScreen());
    hideGlobalMenu();
}

}  // namespace community
