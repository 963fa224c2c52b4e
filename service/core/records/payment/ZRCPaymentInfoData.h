#pragma once

#include <string>
#include <vector>

#include "service/core/records/ZRCData.h"

namespace service {

class ZRCPaymentItemData;
class ZRCPaymentMethodData;

/// What can be bought by bank transfer, and the accounts that take the money.
class ZRCPaymentInfoData : public ZRCData {
    QX_RECORD(ZRCPaymentInfoData, ZRCData)

public:
    /// The first method of that type, autoreleased; null when there is none.
    ZRCPaymentMethodData* getPaymentMethod(const std::string& type);
    /// New records, the last item first.
    std::vector<RefPtr<ZRCPaymentItemData>> getPaymentItems();
};

}  // namespace service
