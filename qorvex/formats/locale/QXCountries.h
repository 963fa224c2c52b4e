#pragma once

#include <string>
#include <vector>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXCountryData;

/// The built-in table of countries.
class QXCountries : public QXObject {
    QX_CLASS(QXCountries, QXObject)
    QX_SINGLETON(QXCountries)

public:
    /// A new autoreleased record for a two-letter code in either case; null for a country that the table lacks.
    QXCountryData* getCountryData(const std::string& code) const;

    /// A new record for each country, the United States first.
    std::vector<RefPtr<QXCountryData>> getCountryDataList() const;
};

}  // namespace qorvex
