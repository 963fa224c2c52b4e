#pragma once

#include "qorvex/foundation/records/QXModel.h"

namespace qorvex {

/// One row of the country table.
class QXCountryData : public QXModel {
    QX_RECORD(QXCountryData, QXModel)

public:
    QX_FIELD(Name, "name")
    /// The name in the country's own language.
    QX_FIELD(Native, "native")
    /// The calling code.
    QX_FIELD(Phone, "phone")
    QX_FIELD(Continent, "continent")
    QX_FIELD(Capital, "capital")
    QX_FIELD(Currency, "currency")
    QX_VECTOR_FIELD(LanguageCodes, "language_codes")
};

}  // namespace qorvex
