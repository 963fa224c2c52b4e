/*
 * Feeds a nested table with 30 groups and their sub-rows, whose labels are made from their index
 * paths, so that a row can be told by its text. Both kinds of row go through one helper that
 * reuses cells.
 */
#pragma once

#include <string>

#include "qorvex/screens/tables/nested/QVNestedTable.h"
#include "qorvex/ui/text/QVText.h"

namespace drive {

/// Numbered groups for a nested table, shared by pages and tests. Every fifth group is empty; the others have three
/// sub-rows.
class SampleChecklist : public qorvex::QVNestedTableDelegate {
public:
    long nestedTableNumberOfItemsInSection(qorvex::QVTableLayer*, long) override { return 30; }

    long nestedTableNumberOfSubItemsforItemAtIndexPath(qorvex::QVTableLayer*, qorvex::QVNestedTableGroupCell*,
                                                       qorvex::QXIndexPath* path) override {
        // Counting starts at 0, so the empty groups are 4, 9, 14, 19, 24 and 29.
        return path->row % 5 == 4 ? 0 : 3;
    }

    qorvex::QVNestedTableGroupCell* nestedTableItemForRowAtIndexPath(qorvex::QVNestedTable*,
                                                                     qorvex::QVTableLayer* table,
                                                                     qorvex::QXIndexPath* path) override {
        return makeRow<qorvex::QVNestedTableGroupCell>(table, std::string("Group ").append(std::to_string(path->row)));
    }

    qorvex::QVNestedTableSubCell* nestedTableSubItemForRowAtIndexPath(qorvex::QVNestedTableGroupCell*,
                                                                      qorvex::QVTableLayer* table,
                                                                      qorvex::QXIndexPath* path) override {
        // Section 3, row 1 reads "3.1".
        return makeRow<qorvex::QVNestedTableSubCell>(
            table, std::to_string(path->section).append(".").append(std::to_string(path->row)));
    }

private:
    template <class Row>
    static Row* makeRow(qorvex::QVTableLayer* table, const std::string& text) {
        // Both kinds of cell share the identifier "row", so the cast has to check the kind; when
        // it gives null, a new cell is made.
        auto* row = qorvex::kindCast<Row>(table->dequeueReusableCellWithIdentifier("row"));
        if (!row) row = Row::Create()->init("row");
        // Set on reused cells too, which would otherwise keep their former text.
        row->getItemTextLayer()->setText(text);
        return row;
    }
};

}  // namespace drive
