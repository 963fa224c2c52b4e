/*
 * Checks how address records read their JSON: nested parts come out as records of their own, and
 * plain values pass through unconverted.
 */
#include <gtest/gtest.h>

#include "service/core/records/address/ZRCAddressKakaoApiAddressData.h"
#include "service/core/records/address/ZRCAddressKakaoApiData.h"
#include "service/core/records/address/ZRCAddressKakaoApiKeywordData.h"
#include "service/core/records/address/ZRCAddressKakaoApiRoadAddressData.h"

namespace service {
namespace {

TEST(AddressRecordsTest, ANestedAddressThatIsNoObjectGivesAnEmptyRecord) {
    for (const std::string json : {R"({"road_address":null})", R"({"road_address":"text"})", "{}"}) {
        auto* document = ZRCAddressKakaoApiData::Create()->init(json);
        EXPECT_TRUE(document->getRoadAddressData()->getDatas().empty()) << json;
        // Null, a text and a missing key are treated alike: the parent ends up with a map there,
        // so at() finds one.
        EXPECT_TRUE(document->getDatas().at("road_address").isMap()) << json;
    }
}

TEST(AddressRecordsTest, NestedRecordsAreCopies) {
    auto* document = ZRCAddressKakaoApiData::Create()->init(
        std::string(R"({"address":{"address_name":"Parcel"},"road_address":{"zone_no":"04524"}})"));
    // The change goes into a copy that is then dropped. To alter the nested address the whole map
    // has to be set on the parent, as setaddress does below without touching road_address.
    document->getAddressData()->setaddress_name(Value("Changed"));
    EXPECT_EQ(document->getAddressData()->getaddress_name(), Value("Parcel"));

    document->setaddress({{"b_code", Value(7)}});
    EXPECT_EQ(document->getAddressData()->getDatas(), (ValueMap{{"b_code", Value(7)}}));
    EXPECT_EQ(document->getRoadAddressData()->getzone_no(), Value("04524"));
}

TEST(AddressRecordsTest, ValuesKeepTheTypeThatTheyWereSentWith) {
    auto* place = ZRCAddressKakaoApiKeywordData::Create()->init(std::string(R"({"id":"007","x":127.5})"));
    // As a number the id would lose its zeros.
    EXPECT_EQ(place->getid(), Value("007"));
    EXPECT_EQ(place->getx(), Value(127.5));
}

}  // namespace
}  // namespace service
