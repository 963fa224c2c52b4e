#pragma once

#include <list>
#include <string>
#include <vector>

#include "qorvex/screens/tables/QVTableLayer.h"
#include "service/core/server/RunningRequest.h"

namespace service {

class ZRCPaymentRequestDetailData;

enum class ZRCPaymentRequestListType {
    /// The owner's own list, in which a waiting request can be cancelled.
    Own = 0,
    /// Every button is disabled.
    StatusOnly = 1,
};

/// The deposit requests of one owner, each with its status on a button. It loads when it first enters the scene.
class ZRCPaymentRequestListLayer : public QVLayer, public QVTableLayerDataSource, public QVTableLayerDelegate {
    QX_CLASS(ZRCPaymentRequestListLayer, QVLayer)

public:
    using Super::init;
    virtual ZRCPaymentRequestListLayer* init(ZRCPaymentRequestListType type, const Rect& frame, Value ownerId,
                                             const std::string& ownerIdType);

    /// Takes the place of a load that is still running. A reply without rows keeps the old ones, under the placeholder.
    void updateData();
    /// Whether a load or a cancellation is under way.
    bool isLoading() const;

    /// There is never more than one placeholder.
    void showDataEmptyLayer();
    void removeDataEmptyLayer();

    void layerDidAdd() override;
    virtual void buttonTapped(Ref* sender);

    long numberOfSectionsInTableLayer(QVTableLayer* /*table*/) override { return 1; }
    QVLayer* tableLayerHeaderLayerForSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    QVTableLayerCell* makeRow(Size size);
    void showRequests(const Value& reply);
    void confirmCancellation(ZRCPaymentRequestDetailData& request);
    void sendCancellation(const Value& requestId);

    ZRCPaymentRequestListType listType_ = ZRCPaymentRequestListType::Own;
    Value ownerId_;
    std::string ownerIdType_;
    RefPtr<QVTableLayer> tableLayer_;
    std::vector<RefPtr<ZRCPaymentRequestDetailData>> requestDatas_;
    RunningRequest listRequest_;
    std::list<RunningRequest> cancelRequests_;
};

}  // namespace service
