#include "qorvex/foundation/QXFoundationFunction.h"

namespace qorvex {

namespace {

template <class Map>
ValueVector keysOf(const Map& map) {
    ValueVector keys;
    keys.reserve(map.size());
    for (const auto& entry : map) keys.emplace_back(entry.first);
    return keys;
}

}  // namespace

ValueVector QXFoundationFunction::valueMapAllKeys(const ValueMap& map) {
    return keysOf(map);
}

ValueVector QXFoundationFunction::valueMapAllKeys(const ValueIntMap& map) {
    return keysOf(map);
}

int QXFoundationFunction::comparisonString(const std::string& first, const std::string& second) {
    const int order = first.compare(second);
    return (order > 0) - (order < 0);
}

}  // namespace qorvex
