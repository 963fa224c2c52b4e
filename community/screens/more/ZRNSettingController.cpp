/*
 * Ties a table's single row to signing out of Firebase. The tap handler acts on the result at
 * once: failure brings only a notice, success a notice and then the dismissal of the community.
 */
#include "community/screens/more/ZRNSettingController.h"

#include "community/data/ZRNLocalString.h"
#include "community/data/ZRNNotice.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "qorvex/ui/text/QVText.h"

namespace community {
namespace {

// Serves both as the count told to the table and as the bound for checking a tapped path, so the
// two cannot disagree.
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
    cell->getTextLayer()->setText(ZRNLocalString::singOut());
    return cell;
}

void ZRNSettingController::tableLayerDidSelectRowAtIndexPath(QVTableLayer*, QXIndexPath* path) {
    if (!rowOf(path, rowCount) || isAway()) return;
    // A user who is still signed in stays here, and may try again.
    if (!QXFirebaseAuth::Instance()->signOut()) return showNotice(ZRNLocalString::MESSAGE_cannot_save());
    // The text of the row doubles as the confirmation, and is shown before the screen starts to
    // close.
    showNotice(ZRNLocalString::singOut());
    dismissLayerController();
}

}  // namespace community
