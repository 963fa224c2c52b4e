#include "community/screens/more/ZRNSettingController.h"

#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/text/ZRCLocalString.h"

namespace community {
namespace {

constexpr long rowCount = 1;

}  // namespace

ZRNSettingController::ZRNSettingController() {
    setTitle(ZRCLocalString::setting());
}

void ZRNSettingController::layerDidLoad() {
    getLayer()->addChild(makeTable(frameBetweenBars()));
}

long ZRNSettingController::tableLayerNumberOfRowsInSection(QVTableLayer*, long) {
    return rowCount;
}

QVTableLayerCell* ZRNSettingController::tableLayerCellForRowAtIndexPath(QVTableLayer*, QXIndexPath*) {
    QVTableLayerCell* cell = dequeueTextCell();
    cell->getTextLayer()->setText(ZRCLocalString::singOut());
    return cell;
}

void ZRNSettingController::tableLayerDidSelectRowAtIndexPath(QVTableLayer*, QXIndexPath* path) {
    if (!rowOf(path, rowCount) || isAway()) return;
    showNotice(ZRCLocalString::singOut());
    QXFirebaseAuth::Instance()->signOut();
    dismissLayerController();
}

}  // namespace community
