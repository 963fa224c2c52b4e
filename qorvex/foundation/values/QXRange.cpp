/*
 * Sets both fields of a range as given, without checking them.
 */
#include "qorvex/foundation/values/QXRange.h"

namespace qorvex {

QXRange* QXRange::init(long location, long length) {
    this->location = location;
    this->length = length;
    return this;
}

}  // namespace qorvex
