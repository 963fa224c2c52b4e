/*
 * Serves as both data source and delegate of a table, and answers its questions from a few public
 * fields. `makeTable` ties a new table to the list; the table then asks for counts, heights, cells
 * and headers as it needs them. Set the fields before the table is shown, as cells take their
 * layout from them once, when they are made.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/screens/tables/QVTableLayer.h"
#include "qorvex/screens/tables/QVTableLayerSectionHeader.h"
#include "qorvex/ui/text/QVText.h"

namespace drive {

/// Numbered rows for a table, shared by pages, tests and benchmarks.
class SampleList : public qorvex::QXObject, public qorvex::QVTableLayerDataSource, public qorvex::QVTableLayerDelegate {
public:
    /// The number of rows in each section.
    std::vector<long> rows{100};
    // Also sets the left margin of row and header texts, a third of it: 44 gives about 14.7.
    float rowHeight = 44;
    /// 0 for no headers.
    float headerHeight = 0;

    /// A table of this list, which it keeps alive.
    qorvex::QVTableLayer* makeTable(const engine::Rect& frame) {
        auto* table = qorvex::QVTableLayer::Create()->init(frame);
        table->setDataSource(this);
        table->delegate = this;
        // As the table's user object the list is kept by reference count, so it must be a counted
        // object and not a local variable.
        table->setUserObject(this);
        return table;
    }

    long numberOfSectionsInTableLayer(qorvex::QVTableLayer*) override { return std::ssize(rows); }
    // Throws `std::out_of_range` for a section that `rows` does not have.
    long tableLayerNumberOfRowsInSection(qorvex::QVTableLayer*, long section) override { return rows.at(section); }
    float tableLayerHeightForRowAtIndexPath(qorvex::QVTableLayer*, qorvex::QXIndexPath*) override { return rowHeight; }

    qorvex::QVTableLayerCell* tableLayerCellForRowAtIndexPath(qorvex::QVTableLayer* table,
                                                              qorvex::QXIndexPath* path) override {
        // Takes a cell that has scrolled away if there is one. Such a cell keeps its frame and
        // accessory, so only the text is set anew for each row.
        auto* cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = qorvex::QVTableLayerCell::Create()->init("row");
            cell->getTextLayer()->setFrame({rowHeight / 3, 0, table->getWidth() / 2, rowHeight});
            cell->setAccessoryType(qorvex::QVTableLayerCellAccessoryType::DisclosureIndicator);
        }
        // The number is the row's index in its section, so it starts again from 0 in each one.
        cell->getTextLayer()->setText(std::string("Row ").append(std::to_string(path->row)));
        return cell;
    }

    qorvex::QVLayer* tableLayerHeaderLayerForSection(qorvex::QVTableLayer* table, long section) override {
        if (headerHeight == 0) return nullptr;
        auto* header = qorvex::QVTableLayerSectionHeader::Create()->init({0, 0, table->getWidth(), headerHeight});
        // Added before the title, so that the title is drawn on top of the colour.
        header->addChild(engine::ColorLayer::create({220, 224, 230}, header->getContentSize()));
        auto* title = qorvex::QVText::Create()->init({rowHeight / 3, 0, table->getWidth() / 2, headerHeight});
        title->setText(std::string("Section ").append(std::to_string(section)));
        header->addChild(title);
        return header;
    }
};

}  // namespace drive
