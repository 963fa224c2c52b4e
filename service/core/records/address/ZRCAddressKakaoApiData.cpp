#include "service/core/records/address/ZRCAddressKakaoApiData.h"

#include <utility>

#include "service/core/records/address/ZRCAddressKakaoApiAddressData.h"
#include "service/core/records/address/ZRCAddressKakaoApiRoadAddressData.h"

namespace service {
namespace {

constexpr char addressKey[] = "address";
constexpr char roadAddressKey[] = "road_address";

}  // namespace

ValueMap& ZRCAddressKakaoApiData::getaddress() {
    return getDatas()[addressKey].editMap();
}

void ZRCAddressKakaoApiData::setaddress(ValueMap address) {
    getDatas()[addressKey] = Value(std::move(address));
}

ValueMap& ZRCAddressKakaoApiData::getroad_address() {
    return getDatas()[roadAddressKey].editMap();
}

void ZRCAddressKakaoApiData::setroad_address(ValueMap address) {
    getDatas()[roadAddressKey] = Value(std::move(address));
}

ZRCAddressKakaoApiAddressData* ZRCAddressKakaoApiData::getAddressData() {
    return ZRCAddressKakaoApiAddressData::Create()->init(getaddress());
}

ZRCAddressKakaoApiRoadAddressData* ZRCAddressKakaoApiData::getRoadAddressData() {
    return ZRCAddressKakaoApiRoadAddressData::Create()->init(getroad_address());
}

}  // namespace service
