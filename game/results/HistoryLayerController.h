#pragma once

#include "game/results/ResultTableSource.h"
#include "qorvex/screens/QVLayerController.h"

namespace game {

/// Every saved game, newest first, with a RESET in the bar that deletes them all.
class HistoryLayerController : public QVLayerController, public ResultTableSource {
    QX_CLASS(HistoryLayerController, QVLayerController)

public:
    /// Any other type shows an empty list.
    enum class Type { SavedGames = 0 };

    using Super::init;
    virtual HistoryLayerController* init(Type type);

    void removeAllSaveData();

    void layerDidLoad() override;
    void layerWillAppear(QXContext* context) override;
    void buttonTapped(Ref* sender) override;

    QVLayer* tableLayerHeaderLayerForSection(QVTableLayer* table, long section) override;

private:
    void styleRow(QVTableLayerCell* row) override;

    Type type_ = Type::SavedGames;
};

}  // namespace game
