#pragma once

#include "service/core/records/ZRCData.h"

namespace service {

/// A bank account that takes transfers.
class ZRCPaymentMethodData : public ZRCData {
    QX_RECORD(ZRCPaymentMethodData, ZRCData)

public:
    QX_FIELD(BankName, "bank_name")
    QX_FIELD(BankAccountNumber, "bank_account_number")
    QX_FIELD(BankAccountHolder, "bank_account_holder")
    QX_FIELD(PaymentMethodType, "payment_method_type")
};

}  // namespace service
