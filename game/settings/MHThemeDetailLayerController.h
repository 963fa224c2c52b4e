#pragma once

#include <string>
#include <vector>

#include "game/Namespace.h"
#include "qorvex/screens/QVLayerController.h"
#include "qorvex/screens/grid/QVQuiltLayer.h"
#include "qorvex/screens/tables/QVTableLayer.h"

namespace game {

/// A category of things to choose from. Any other has nothing in it.
enum class MHThemeType { Background = 1 };

/// The background pictures in a grid; a tap stores one. It can feed a table of blank rows too, but makes none itself.
class MHThemeDetailLayerController : public QVLayerController,
                                     public QVQuiltLayerDataSource,
                                     public QVQuiltLayerDelegate,
                                     public QVTableLayerDataSource,
                                     public QVTableLayerDelegate {
    QX_CLASS(MHThemeDetailLayerController, QVLayerController)

public:
    using Super::init;
    virtual MHThemeDetailLayerController* init(MHThemeType type);

    void layerDidLoad() override;
    void layerDidAppear(QXContext* context) override;

    long quiltLayerNumberOfCells(QVQuiltLayer* grid) override;
    long quiltLayerNumberOfColumns(QVQuiltLayer* grid) override;
    float quiltLayerHeightForCellAtIndexPath(QVQuiltLayer* grid, QXIndexPath* path) override;
    QVQuiltLayerCell* quiltLayerCellAtIndexPath(QVQuiltLayer* grid, QXIndexPath* path) override;
    void quiltLayerDidSelectCellAtIndexPath(QVQuiltLayer* grid, QXIndexPath* path) override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    MHThemeType type_{};
    std::vector<std::string> names_;
};

}  // namespace game
