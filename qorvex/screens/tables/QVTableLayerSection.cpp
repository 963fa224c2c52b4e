/*
 * Measures one section for its table: the init call sets the row count with every height and
 * offset at 0, _setupRowHeights then fills them in, and the lookups read the result.
 */
#include "qorvex/screens/tables/QVTableLayerSection.h"

#include <cmath>

#include "qorvex/screens/tables/QVTableLayer.h"

namespace qorvex {

bool QVTableLayerSection::initWithNumberOfRowsSectionIndexTableView(unsigned long rows, long section,
                                                                    QVTableLayer* table) {
    tableLayer_ = table;
    sectionIndex_ = section;
    rowGeometry_.assign(rows, {});
    return true;
}

QVLayer* QVTableLayerSection::getHeaderView() {
    if (!askedForHeader_ && tableLayer_ && tableLayer_->getDataSource()) {
        // Set before the call, so that a null answer is remembered too and the data source is not
        // asked again.
        askedForHeader_ = true;
        headerView_ = tableLayer_->getDataSource()->tableLayerHeaderLayerForSection(tableLayer_, sectionIndex_);
        if (headerView_) headerView_->setLocalZOrder(QVTableLayer::headerZOrder);
    }
    return headerView_;
}

float QVTableLayerSection::headerHeight() {
    return getHeaderView() ? headerView_->getHeight() : 0;
}

void QVTableLayerSection::_setupRowHeights() {
    sectionHeight_ = std::round(headerHeight());
    for (long row = 0; row < numberOfRows() && tableLayer_->delegate; ++row) {
        const auto path = adopt(QXIndexPath::New()->init(sectionIndex_, row));
        const float asked = tableLayer_->delegate->tableLayerHeightForRowAtIndexPath(tableLayer_, path);
        // The search for the rows in view relies on offsets that never decrease.
        const float height = asked > 0 ? std::round(asked) : 0;
        rowGeometry_[row] = {sectionHeight_, height};
        sectionHeight_ += height;
    }
}

QVTableLayerSection::RowGeometry QVTableLayerSection::geometry(long row) const {
    return row >= 0 && row < numberOfRows() ? rowGeometry_[row] : RowGeometry();
}

}  // namespace qorvex
