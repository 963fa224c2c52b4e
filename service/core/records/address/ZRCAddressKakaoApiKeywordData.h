#pragma once

#include "service/core/records/ZRCData.h"

namespace service {

/// One document of a Kakao Local place search. The caller makes the query.
class ZRCAddressKakaoApiKeywordData : public ZRCData {
    QX_RECORD(ZRCAddressKakaoApiKeywordData, ZRCData)

public:
    QX_FIELD(id, "id")
    QX_FIELD(place_name, "place_name")
    QX_FIELD(place_url, "place_url")
    QX_FIELD(address_name, "address_name")
    QX_FIELD(road_address_name, "road_address_name")
    QX_FIELD(category_name, "category_name")
    QX_FIELD(category_group_code, "category_group_code")
    QX_FIELD(category_group_name, "category_group_name")
    QX_FIELD(phone, "phone")
    QX_FIELD(x, "x")
    QX_FIELD(y, "y")
};

}  // namespace service
