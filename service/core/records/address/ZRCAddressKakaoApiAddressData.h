#pragma once

#include "service/core/records/ZRCData.h"

namespace service {

/// The parcel-number address inside a `ZRCAddressKakaoApiData`.
class ZRCAddressKakaoApiAddressData : public ZRCData {
    QX_RECORD(ZRCAddressKakaoApiAddressData, ZRCData)

public:
    QX_FIELD(address_name, "address_name")
    QX_FIELD(region_1depth_name, "region_1depth_name")
    QX_FIELD(region_2depth_name, "region_2depth_name")
    QX_FIELD(region_3depth_name, "region_3depth_name")
    QX_FIELD(region_3depth_h_name, "region_3depth_h_name")
    QX_FIELD(main_address_no, "main_address_no")
    QX_FIELD(sub_address_no, "sub_address_no")
    QX_FIELD(mountain_yn, "mountain_yn")
    QX_FIELD(h_code, "h_code")
    QX_FIELD(b_code, "b_code")
    QX_FIELD(x, "x")
    QX_FIELD(y, "y")
};

}  // namespace service
