/*
 * Two table pages fill the window: a nested checklist, whose delegate supplies its groups, and a
 * city search that supplies its own rows.
 */
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/tables/QVSearchTableLayer.h"
#include "tools/drive/Page.h"
#include "tools/drive/SampleChecklist.h"

namespace {

using namespace qorvex;

void showChecklist() {
    // The table is given the address of the groups, so they must outlive this function. Being
    // static, they also keep their state when the page is opened again.
    static drive::SampleChecklist groups;
    auto* table = QVNestedTable::Create()->init({0, 0, QXDevice::winWidth, QXDevice::winHeight});
    table->setDelegate(&groups);
    drive::showNode(table);
}
DRIVE_PAGE("checklist", showChecklist);

class CitySearch : public QVSearchTableLayer {
    QX_CLASS(CitySearch, QVSearchTableLayer)

public:
    CitySearch() {
        for (const char* city : {"Seoul", "Busan", "Sejong", "Incheon", "Daegu", "Daejeon", "서울", "부산", "세종"}) {
            getItems()->addObject(QXString::create(city));
        }
    }

    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override {
        // The full table and the results table both ask here, and a row number means something
        // only in the list behind the asking table. Row 1 is "Busan" in the full list but the
        // second hit in the results.
        const QXArray* cities = table == getMainTable() ? getItems() : getSearchResults();
        QVTableLayerCell* cell = Super::tableLayerCellForRowAtIndexPath(table, path);
        cell->getTextLayer()->setFrame(Rect(15, 0, 200, 44) * QXDevice::baseScale);
        cell->getTextLayer()->setText(
            charValue(kindCast<QXString>(cities->getObjectAtIndex(static_cast<long>(path->row)))));
        return cell;
    }
};

void showSearch() {
    drive::showNode(CitySearch::Create()->init({0, 0, QXDevice::winWidth, QXDevice::winHeight}));
}
DRIVE_PAGE("search", showSearch);

}  // namespace
