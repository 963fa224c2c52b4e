#pragma once

#include <vector>

#include "game/Namespace.h"
#include "qorvex/screens/QVLayerController.h"
#include "qorvex/screens/tables/QVTableLayer.h"

namespace game {

/// The settings: the background picture, and the speed of the trackers.
class SettingLayerController : public QVLayerController, public QVTableLayerDataSource, public QVTableLayerDelegate {
    QX_CLASS(SettingLayerController, QVLayerController)

public:
    enum class Row { Background = 10, GameSpeed = 11, Slider = 13, Switch = 14, Empty = 15, SupportMail = 16 };
    enum class CellType { Button = 0, Slider = 1, Switch = 2, Empty = 3, Plain = 5 };

    static CellType _getCellType(Row row);

    /// The game shows the first two kinds only. Set others before the screen loads.
    void setRows(std::vector<Row> rows) { rows_ = std::move(rows); }

    void layerDidLoad() override;
    void layerWillAppear(QXContext* context) override;

    void buttonTapped(Ref* sender) override;
    void onSlider(Ref* sender);
    void onSwitch(Ref* /*sender*/) {}
    void segmentedValueChanged(Ref* /*sender*/) {}

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    void buildCell(QVTableLayerCell* cell, CellType type, Size size);
    bool isInRow(Ref* control, Row row) const;
    void openBackgrounds();

    std::vector<Row> rows_{Row::Background, Row::GameSpeed};
};

}  // namespace game
