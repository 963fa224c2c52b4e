/*
 * Fills an error in one call, moving the by-value user info into place.
 */
#include "qorvex/foundation/values/QXError.h"

#include <utility>

namespace qorvex {

QXError* QXError::init(const std::string& domain, long code, ValueMap userInfo) {
    domain_ = domain;
    code_ = code;
    userInfo_ = std::move(userInfo);
    return this;
}

}  // namespace qorvex
