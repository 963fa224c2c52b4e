#pragma once

#include <functional>
#include <vector>

#include "qorvex/screens/tables/QVTableLayer.h"
#include "qorvex/ui/overlays/QVActivityAction.h"

namespace qorvex {

class QXFont;

/// A list that drops from the top of its host, as tall as its rows or as the room below the container offset.
/// Choosing a row does not close it; the handler may dismiss or remove it.
class QVMenu : public QVActivityAction, public QVTableLayerDataSource, public QVTableLayerDelegate {
    QX_CLASS(QVMenu, QVActivityAction)

public:
    using Items = std::vector<RefPtr<Ref>>;
    using CellFactory = std::function<QVTableLayerCell*(QVMenu* menu, QVTableLayer* table, long row)>;
    using SelectHandler = std::function<void(QVMenu* menu, long row)>;

    QVMenu();
    ~QVMenu() override;

    using Super::showInLayer;
    virtual void showInLayer(QVLayer* host, Items items, CellFactory cellFactory, SelectHandler selectHandler);

    const Items& getItems() const { return items_; }
    QVTableLayer* getTableLayer() const { return tableLayer_; }

    virtual float getRowHeight() const { return rowHeight_; }
    virtual void setRowHeight(float height) { rowHeight_ = height; }

    /// Only stored, for the cell factory.
    virtual QXFont* getFont() const { return font_; }
    virtual void setFont(QXFont* font);

    void layerDidAdd() override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    float rowHeight_;
    RefPtr<QXFont> font_;
    RefPtr<QVTableLayer> tableLayer_;
    Items items_;
    CellFactory cellFactory_;
    SelectHandler selectHandler_;
};

}  // namespace qorvex
