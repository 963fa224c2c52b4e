/*
 * Declares a help screen that serves as data source and delegate of its own table, so the table's
 * questions come straight back to it.
 */
#pragma once

#include "game/Namespace.h"
#include "qorvex/screens/QVLayerController.h"
#include "qorvex/screens/tables/QVTableLayer.h"

namespace game {

/// How to play, in Korean. It is presented, and closes itself.
class WBHelpLayerController : public QVLayerController, public QVTableLayerDataSource, public QVTableLayerDelegate {
    QX_CLASS(WBHelpLayerController, QVLayerController)

public:
    void layerDidLoad() override;
    // The target of the title bar's button; the sender is not used.
    void onClose(Ref* sender);

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    // Called again for reused cells, so it sets the text each time.
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    void addTitleBar(const Rect& frame);
};

}  // namespace game
