#include "qorvex/firebase/firestore/QXFBFSQuery.h"

namespace qorvex {

QXFBFSQuery* QXFBFSQuery::queryWhereField(const std::string& operation, const std::string& field, Value value) {
    querys_.push_back({{"field", Value(field)}, {"query", Value(operation)}, {"value", std::move(value)}});
    return this;
}

std::string QXFBFSQuery::queryTag() const {
    std::string tag;
    for (const ValueMap& condition : querys_) {
        for (const auto& [key, value] : condition) tag += '[' + key + ':' + value.asString() + ']';
    }
    return tag;
}

}  // namespace qorvex
