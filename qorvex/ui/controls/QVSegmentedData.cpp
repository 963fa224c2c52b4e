/*
 * Stores a segment's title and hands its companion object to setObject.
 */
#include "qorvex/ui/controls/QVSegmentedData.h"

namespace qorvex {

QVSegmentedData* QVSegmentedData::init(const std::string& title, Ref* object) {
    title_ = title;
    setObject(object);
    return this;
}

}  // namespace qorvex
