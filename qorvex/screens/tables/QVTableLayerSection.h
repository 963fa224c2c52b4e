#pragma once

#include <vector>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QVLayer;
class QVTableLayer;

/// What a table remembers of one section between reloads: its header, and where its rows lie. Offsets count down.
class QVTableLayerSection : public QXObject {
    QX_CLASS(QVTableLayerSection, QXObject)

public:
    bool initWithNumberOfRowsSectionIndexTableView(unsigned long rows, long section, QVTableLayer* table);

    /// Asks the data source the first time.
    virtual QVLayer* getHeaderView();
    /// Unlike the room that the header takes, this is not rounded.
    float headerHeight();

    /// From the top of the content to the top of the header.
    virtual float getSectionOffset() const { return sectionOffset_; }
    virtual void setSectionOffset(float offset) { sectionOffset_ = offset; }

    long numberOfRows() const { return static_cast<long>(rowGeometry_.size()); }
    float sectionHeight() const { return sectionHeight_; }

    /// Asks the delegate for the height of every row.
    void _setupRowHeights();

    /// A row that does not exist has no height, and lies at the top of the section.
    float rowHeight(long row) const { return geometry(row).height; }
    float sectionRowOffset(long row) const { return geometry(row).offset; }
    float tableRowOffset(long row) const { return sectionOffset_ + sectionRowOffset(row); }

private:
    struct RowGeometry {
        float offset = 0;
        float height = 0;
    };

    RowGeometry geometry(long row) const;

    QVTableLayer* tableLayer_ = nullptr;
    long sectionIndex_ = 0;
    RefPtr<QVLayer> headerView_;
    bool askedForHeader_ = false;
    float sectionOffset_ = 0;
    float sectionHeight_ = 0;
    std::vector<RowGeometry> rowGeometry_;
};

}  // namespace qorvex
