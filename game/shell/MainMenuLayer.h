#pragma once

#include <vector>

#include "game/Namespace.h"
#include "qorvex/screens/tables/QVTableLayer.h"

namespace qorvex {
class QVNavigationController;
}

namespace game {

enum class PFMainMenuType {
    NewGame = 0,
    History = 1,
    Setting = 2,
    WebProduct = 3,
    OtherApp = 4,
    FurtherApp = 5,
    Community = 6,
    AppList = 7,
};

/// The side menu. Its first rows change the root stack and close the drawer; the others lead out of the app.
class MainMenuLayer : public QVLayer, public QVTableLayerDataSource, public QVTableLayerDelegate {
    QX_CLASS(MainMenuLayer, QVLayer)

public:
    MainMenuLayer();

    /// Not retained. If it has a drawer, the menu is widened by that drawer's bounce.
    virtual QVNavigationController* getDelegate() const { return delegate_; }
    virtual void setDelegate(QVNavigationController* delegate) { delegate_ = delegate; }

    void layerDidAdd() override;

    long numberOfSectionsInTableLayer(QVTableLayer* table) override;
    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    QVLayer* tableLayerHeaderLayerForSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    float bounce() const;

    QVNavigationController* delegate_ = nullptr;
    std::vector<std::vector<PFMainMenuType>> sections_;
};

}  // namespace game
