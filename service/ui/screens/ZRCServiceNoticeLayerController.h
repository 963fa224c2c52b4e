#pragma once

#include "qorvex/screens/QVLayerController.h"
#include "qorvex/screens/tables/QVTableLayer.h"
#include "service/core/server/RunningRequest.h"
#include "service/ui/screens/ZRCServiceNoticeDetailLayerController.h"

namespace service {

/// The server's notices or its FAQ, fetched once, as the screen loads; a row opens its entry. The list stays empty if
/// that fails. The creator sets the title.
class ZRCServiceNoticeLayerController : public QVLayerController,
                                        public QVTableLayerDataSource,
                                        public QVTableLayerDelegate {
    QX_CLASS(ZRCServiceNoticeLayerController, QVLayerController)

public:
    using Super::init;
    virtual ZRCServiceNoticeLayerController* init(ZRCServiceNoticeType type);

    bool isLoading() const { return request_.isRunning(); }

    void layerDidLoad() override;
    void layerDidAppear(QXContext* context) override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    void addTable();
    void loadEntries();
    void showEntries(const Value& reply);

    ZRCServiceNoticeType type_ = ZRCServiceNoticeType::Notice;
    ValueVector entries_;
    RefPtr<QVTableLayer> table_;
    RunningRequest request_;
};

}  // namespace service
