#pragma once

#include <vector>

#include "game/storage/GameResult.h"
#include "qorvex/screens/tables/QVTableLayer.h"

namespace game {

/// Feeds a table with finished games: a section for each, and in it a row for each player. The result sheet and the
/// history screen add their own section headers and their own looks.
class ResultTableSource : public QVTableLayerDataSource, public QVTableLayerDelegate {
public:
    const std::vector<GameResult>& getResults() const { return results_; }
    /// Reloads the table.
    void setResults(std::vector<GameResult> results);

    long numberOfSectionsInTableLayer(QVTableLayer* table) override;
    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

protected:
    /// Runs once for each new row.
    virtual void styleRow(QVTableLayerCell* row) = 0;

    QVTableLayer* table_ = nullptr;

private:
    std::vector<GameResult> results_;
};

}  // namespace game
