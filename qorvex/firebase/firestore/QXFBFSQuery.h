#pragma once

#include <string>
#include <vector>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The operations of a condition. A document that lacks the field never matches.
namespace QXFBFSQueryOperation {
inline constexpr char isEqualTo[] = "isEqualTo";
inline constexpr char isLessThan[] = "isLessThan";
inline constexpr char isGreaterThan[] = "isGreaterThan";
inline constexpr char isLessThanOrEqualTo[] = "isLessThanOrEqualTo";
inline constexpr char isGreaterThanOrEqualTo[] = "isGreaterThanOrEqualTo";
inline constexpr char arrayContains[] = "ArrayContains";
/// The value true orders from the largest down.
inline constexpr char orderedByField[] = "queryOrderedByField";
/// The field is empty, and the value is the largest number of documents.
inline constexpr char limitedTo[] = "queryLimitedTo";
}  // namespace QXFBFSQueryOperation

/// The conditions of a query, all of which a document has to meet.
class QXFBFSQuery : public QXObject {
    QX_CLASS(QXFBFSQuery, QXObject)

public:
    /// Adds a condition and returns this query, so that calls chain.
    QXFBFSQuery* queryWhereField(const std::string& operation, const std::string& field, Value value);

    /// Maps of "field", "query" and "value", in the order they were added.
    const std::vector<ValueMap>& querys() const { return querys_; }
    /// The conditions as text. Queries on one collection share a block key exactly when their tags are equal.
    std::string queryTag() const;

private:
    std::vector<ValueMap> querys_;
};

}  // namespace qorvex
