/*
 * Holds the finished games and answers the table's questions from them: the section picks a game,
 * the row picks a pair within it. With games of 4 and 6 pairs the table gets two sections, of 4
 * and 6 rows.
 */
#include "game/results/ResultTableSource.h"

#include "game/shell/LayerParts.h"
#include "qorvex/runtime/QXDevice.h"

namespace game {
namespace {

constexpr float rowHeight = 40;
constexpr float textMargin = 10;

}  // namespace

void ResultTableSource::setResults(std::vector<GameResult> results) {
    results_ = std::move(results);
    // Results may arrive before a derived class has made its table; they are kept, and just the
    // reload is skipped.
    if (table_) table_->reloadData();
}

long ResultTableSource::numberOfSectionsInTableLayer(QVTableLayer*) {
    return std::ssize(results_);
}

long ResultTableSource::tableLayerNumberOfRowsInSection(QVTableLayer*, long section) {
    return std::ssize(results_[section].pairs);
}

float ResultTableSource::tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) {
    return rowHeight * QXDevice::baseScale;
}

QVTableLayerCell* ResultTableSource::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    QVTableLayerCell* row = reuseRow(table, "cell", [&](QVTableLayerCell* fresh) {
        QVText* text = fresh->getTextLayer();
        text->setFrame({0, 0, table->getWidth(), rowHeight * QXDevice::baseScale});
        text->setTextEdgeInsets(QVEdgeInsets{.left = textMargin, .right = textMargin} * QXDevice::baseScale);
        styleRow(fresh);
    });
    // Set on every call, not in the factory above, because a reused row still carries the text of
    // its former pair.
    row->getTextLayer()->setText(results_[path->section].pairs[path->row].text());
    return row;
}

}  // namespace game
