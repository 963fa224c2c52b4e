#pragma once

#include "service/core/records/payment/ZRCPaymentRequestData.h"

namespace service {

/// A deposit request as the server lists it, together with its item.
class ZRCPaymentRequestDetailData : public ZRCPaymentRequestData {
    QX_RECORD(ZRCPaymentRequestDetailData, ZRCPaymentRequestData)

public:
    QX_FIELD(PaymentItemType, "payment_item_type")
    QX_FIELD(PaymentItemDetailType, "payment_item_detail_type")
    QX_FIELD(Title, "title")
    QX_FIELD(Day, "day")
    QX_FIELD(Price, "price")
    QX_FIELD(CurrencyCode, "currency_code")
    QX_FIELD(Count, "count")
    QX_FIELD(Bonus, "bonus")
    QX_FIELD(Quantity, "quantity")
};

}  // namespace service
