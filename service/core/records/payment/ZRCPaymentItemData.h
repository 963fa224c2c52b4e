#pragma once

#include <string>
#include <utility>

#include "service/core/records/ZRCData.h"

namespace service {

/// Something that can be bought.
class ZRCPaymentItemData : public ZRCData {
    QX_RECORD(ZRCPaymentItemData, ZRCData)

public:
    QX_FIELD(PaymentItemId, "payment_item_id")
    QX_FIELD(PaymentItemType, "payment_item_type")
    QX_FIELD(PaymentItemDetailType, "payment_item_detail_type")
    QX_FIELD(Title, "title")
    QX_FIELD(Detail, "detail")
    QX_FIELD(Day, "day")
    QX_FIELD(Price, "price")
    QX_FIELD(CurrencyCode, "currency_code")
    QX_FIELD(Count, "count")
    QX_FIELD(Bonus, "bonus")
    QX_FIELD(Quantity, "quantity")
    QX_FIELD(DepositValidity, "deposit_validity")
    QX_FIELD(IapProductId, "iap_product_id")
    QX_FIELD(IosProductId, "ios_product_id")
    QX_FIELD(IapPrice, "iap_price")

    /// Not among the data.
    virtual std::string getIapReceipt() const { return iapReceipt_; }
    virtual void setIapReceipt(std::string receipt) { iapReceipt_ = std::move(receipt); }

private:
    std::string iapReceipt_;
};

}  // namespace service
