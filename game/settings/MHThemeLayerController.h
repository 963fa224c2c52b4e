/*
 * Declares a table screen driven by a short list of categories, in which a row's number is an
 * index into that list.
 */
#pragma once

#include <vector>

#include "game/settings/MHThemeDetailLayerController.h"

namespace game {

/// The categories of things to choose from, each with a preview of the current choice.
class MHThemeLayerController : public QVLayerController, public QVTableLayerDataSource, public QVTableLayerDelegate {
    QX_CLASS(MHThemeLayerController, QVLayerController)

public:
    void layerDidLoad() override;
    void layerWillAppear(QXContext* context) override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    // Null until `layerDidLoad` has run, which `layerWillAppear` checks before it reloads.
    QVTableLayer* table_ = nullptr;
    // Rows index this without a range check, so a change to it needs a table reload.
    std::vector<MHThemeType> categories_{MHThemeType::Background};
};

}  // namespace game
