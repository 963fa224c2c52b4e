#pragma once

#include "service/core/records/ZRCData.h"

namespace service {

class ZRCAddressKakaoApiAddressData;
class ZRCAddressKakaoApiRoadAddressData;

/// One document of a Kakao Local address search. The caller makes the query.
class ZRCAddressKakaoApiData : public ZRCData {
    QX_RECORD(ZRCAddressKakaoApiData, ZRCData)

public:
    QX_FIELD(address_name, "address_name")
    QX_FIELD(address_type, "address_type")
    QX_FIELD(x, "x")
    QX_FIELD(y, "y")

    // Reading an entry that is no object makes it an empty one.

    virtual ValueMap& getaddress();
    virtual void setaddress(ValueMap address);
    virtual ValueMap& getroad_address();
    virtual void setroad_address(ValueMap address);

    // Each call gives a new, autoreleased record, which holds a copy.

    ZRCAddressKakaoApiAddressData* getAddressData();
    ZRCAddressKakaoApiRoadAddressData* getRoadAddressData();
};

}  // namespace service
