#pragma once

#include "community/screens/CommunityScreen.h"

namespace community {

/// Leads to the settings and to the family's apps, above the community's version.
class ZRNPlusMoreController : public CommunityScreen {
    QX_CLASS(ZRNPlusMoreController, CommunityScreen)

public:
    ZRNPlusMoreController();

    void layerDidLoad() override;
    void layerDidAppear(QXContext* context) override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
};

}  // namespace community
