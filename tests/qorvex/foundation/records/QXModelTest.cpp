/*
 * Tests records whose fields live in a map: loading one from JSON text or from a map, and reading
 * and writing fields through accessors. WatchedPoint notes the size of its map at each load, which
 * shows both how often the record is told and that the data is in place by then.
 */
#include <gmock/gmock.h>

#include "qorvex/foundation/records/QXCountryData.h"
#include "qorvex/foundation/records/QXMapData.h"

namespace qorvex {
namespace {

class WatchedPoint : public QXMapData {
    QX_RECORD(WatchedPoint, QXMapData)

public:
    void dataDidLoad() override { sizesAtLoad.push_back(getDatas().size()); }

    std::vector<size_t> sizesAtLoad;
};

TEST(QXModelTest, IsToldOnceForEachInitWithItsDataInPlace) {
    WatchedPoint* point = WatchedPoint::Create()->init(R"({"title":"a","latitude":37.5,"x":null})");
    EXPECT_EQ(point->getTitle(), Value("a"));
    point->setDatas({{"inner", Value(ValueMap{{"a", Value(1)}, {"b", Value(2)}, {"c", Value(3)}})}});
    // Two of the sources come from the record's own map and must outlast its replacement.
    point->init(point->getDatas())->init(point->getDatas()["inner"].asMap())->init("[1,2]")->init("{broken");
    // The null entry "x" is dropped, so three entries load as 2. setDatas() reports no load. A
    // JSON array and broken text both load as an empty map, but are still reported.
    EXPECT_THAT(point->sizesAtLoad, testing::ElementsAre(2, 1, 3, 0, 0));
}

TEST(QXModelTest, FieldsLiveInTheMapAndReadingOneAddsIt) {
    QXCountryData* country = QXCountryData::Create();
    country->setName(Value("Korea"));
    // The accessor gives access to the stored list itself, so the added code ends up in the map.
    country->getLanguageCodes().emplace_back("ko");
    country->getCapital();
    EXPECT_EQ(country->getDatas(), (ValueMap{{"capital", Value()},
                                             {"language_codes", Value(ValueVector{Value("ko")})},
                                             {"name", Value("Korea")}}));
}

}  // namespace
}  // namespace qorvex
