#pragma once

#include <vector>

#include "qorvex/screens/QVLayerController.h"
#include "qorvex/screens/tables/QVTableLayer.h"
#include "service/Namespace.h"
#include "service/core/ZRCServiceCode.h"

namespace service {

/// Which of the lists under the setting "service.app_lists" is shown. Any other number shows an empty one.
enum class ZRCAppDownloadType { None = -1, Family = 0, Plus = 1 };

/// Lists the other apps of the family, each with a button that opens its store page.
class ZRCAppDownloadLayerController : public QVLayerController,
                                      public QVTableLayerDataSource,
                                      public QVTableLayerDelegate {
    QX_CLASS(ZRCAppDownloadLayerController, QVLayerController)

public:
    ZRCAppDownloadLayerController();

    using Super::init;
    virtual ZRCAppDownloadLayerController* init(ZRCAppDownloadType type);

    void layerDidLoad() override;
    void layerDidAppear(QXContext* context) override;
    void buttonTapped(Ref* sender) override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    QVTableLayerCell* makeRow(Size size);

    ZRCAppDownloadType type_ = ZRCAppDownloadType::None;
    std::vector<ZRCServiceCode> codes_;
};

}  // namespace service
