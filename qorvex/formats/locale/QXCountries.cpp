#include "qorvex/formats/locale/QXCountries.h"

#include "qorvex/foundation/records/QXCountryData.h"
#include "qorvex/foundation/text/QXStringUtils.h"

namespace qorvex {
namespace {

struct Country {
    const char* code;
    const char* name;
    const char* native;
    const char* phone;
    const char* continent;
    const char* capital;
    const char* currency;
    const char* language;
};

constexpr Country countries[] = {
    {"US", "United States", "United States", "1", "NA", "Washington D.C.", "USD,USN,USS", "en"},
    {"KR", "South Korea", "대한민국", "82", "AS", "Seoul", "KRW", "ko"},
    {"JP", "Japan", "日本", "81", "AS", "Tokyo", "JPY", "ja"},
};

QXCountryData* recordOf(const Country& country) {
    QXCountryData* record = QXCountryData::Create()->init(ValueMap());
    record->setName(Value(country.name));
    record->setNative(Value(country.native));
    record->setPhone(Value(country.phone));
    record->setContinent(Value(country.continent));
    record->setCapital(Value(country.capital));
    record->setCurrency(Value(country.currency));
    record->setLanguageCodes({Value(country.language)});
    return record;
}

}  // namespace

QXCountryData* QXCountries::getCountryData(const std::string& code) const {
    const std::string wanted = QXStringUtils::uppercase(code);
    for (const Country& country : countries) {
        if (wanted == country.code) return recordOf(country);
    }
    return nullptr;
}

std::vector<RefPtr<QXCountryData>> QXCountries::getCountryDataList() const {
    std::vector<RefPtr<QXCountryData>> records;
    for (const Country& country : countries) records.emplace_back(recordOf(country));
    return records;
}

}  // namespace qorvex
