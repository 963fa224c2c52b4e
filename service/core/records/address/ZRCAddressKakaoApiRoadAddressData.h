#pragma once

#include "service/core/records/ZRCData.h"

namespace service {

/// The road-name address inside a `ZRCAddressKakaoApiData`.
class ZRCAddressKakaoApiRoadAddressData : public ZRCData {
    QX_RECORD(ZRCAddressKakaoApiRoadAddressData, ZRCData)

public:
    QX_FIELD(address_name, "address_name")
    QX_FIELD(region_1depth_name, "region_1depth_name")
    QX_FIELD(region_2depth_name, "region_2depth_name")
    QX_FIELD(region_3depth_name, "region_3depth_name")
    QX_FIELD(main_building_no, "main_building_no")
    QX_FIELD(sub_building_no, "sub_building_no")
    QX_FIELD(zone_no, "zone_no")
    QX_FIELD(x, "x")
    QX_FIELD(y, "y")
    QX_FIELD(road_name, "road_name")
    QX_FIELD(underground_yn, "underground_yn")
    QX_FIELD(building_name, "building_name")
};

}  // namespace service
