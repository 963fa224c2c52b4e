#include "service/core/records/payment/ZRCPaymentInfoData.h"

#include <algorithm>

#include "service/core/records/payment/ZRCPaymentItemData.h"
#include "service/core/records/payment/ZRCPaymentMethodData.h"

namespace service {

ZRCPaymentMethodData* ZRCPaymentInfoData::getPaymentMethod(const std::string& type) {
    for (const Value& entry : getDatas()["method"].asVector()) {
        ZRCPaymentMethodData* method = ZRCPaymentMethodData::Create()->init(entry.asMap());
        if (method->getPaymentMethodType().asString() == type) return method;
    }
    return nullptr;
}

std::vector<RefPtr<ZRCPaymentItemData>> ZRCPaymentInfoData::getPaymentItems() {
    std::vector<RefPtr<ZRCPaymentItemData>> items;
    for (const Value& entry : getDatas()["item"].asVector()) {
        items.emplace_back(ZRCPaymentItemData::Create()->init(entry.asMap()));
    }
    std::ranges::reverse(items);
    return items;
}

}  // namespace service
