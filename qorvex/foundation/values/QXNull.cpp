/*
 * Hands out one shared sentinel, which `clone` returns unchanged to keep its address.
 */
#include "qorvex/foundation/values/QXNull.h"

namespace qorvex {

QXNull* QXNull::null() {
    return sharedInstance<QXNull>();
}

std::string QXNull::getDescription() const {
    return "<null>";
}

QXNull* QXNull::clone() const {
    return const_cast<QXNull*>(this);
}

}  // namespace qorvex
