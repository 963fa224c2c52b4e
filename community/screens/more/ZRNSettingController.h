#pragma once

#include "community/screens/CommunityScreen.h"

namespace community {

/// The community's settings: one row, which signs out and closes the community. A sign-out that cannot be stored is
/// told of, and the screen stays.
class ZRNSettingController : public CommunityScreen {
    QX_CLASS(ZRNSettingController, CommunityScreen)

public:
    ZRNSettingController();

    void layerDidLoad() override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
};

}  // namespace community
