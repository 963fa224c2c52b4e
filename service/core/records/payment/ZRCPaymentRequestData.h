#pragma once

#include "service/core/records/ZRCData.h"

namespace service {

/// A user's promise to transfer the price of an item. Its times are seconds since 1970.
class ZRCPaymentRequestData : public ZRCData {
    QX_RECORD(ZRCPaymentRequestData, ZRCData)

public:
    QX_FIELD(PaymentRequestId, "payment_request_id")
    QX_FIELD(ServiceCode, "service_code")
    QX_FIELD(Id, "id")
    QX_FIELD(IdType, "id_type")
    QX_FIELD(PaymentItemId, "payment_item_id")
    QX_FIELD(Status, "status")
    QX_FIELD(ApproveTimestamp, "approve_timestamp")
    QX_FIELD(RequestTimestamp, "request_timestamp")
    QX_FIELD(ExpiredTimestamp, "expired_timestamp")
    QX_FIELD(SenderName, "sender_name")
    QX_FIELD(RejectMessage, "reject_message")
};

}  // namespace service
