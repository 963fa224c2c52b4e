/*
 * Keeps attributes in one map by name, which `clone` copies into a new object.
 */
#include "qorvex/foundation/values/QXAttributed.h"

#include <utility>

namespace qorvex {

// `operator[]` inserts a missing name, so this method cannot be const.
Value QXAttributed::objectForAttribute(const std::string& name) {
    return attributes_[name];
}

void QXAttributed::addAttribute(const std::string& name, Value value) {
    // A name that is already there gets the new value.
    attributes_[name] = std::move(value);
}

void QXAttributed::removeAttribute(const std::string& name) {
    attributes_.erase(name);
}

void QXAttributed::setAttributes(ValueMap attributes) {
    attributes_ = std::move(attributes);
}

void QXAttributed::addAttributes(const ValueMap& /*attributes*/) {}

QXAttributed* QXAttributed::clone() const {
    QXAttributed* copy = Create();
    copy->setAttributes(attributes_);
    return copy;
}

}  // namespace qorvex
