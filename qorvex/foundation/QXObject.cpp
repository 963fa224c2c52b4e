#include "qorvex/foundation/QXObject.h"

namespace qorvex {

QXObject::~QXObject() {
    released_ = true;
}

QXObject* QXObject::init() {
    return this;
}

bool QXObject::isRelease() const {
    return released_ || getReferenceCount() == 0;
}

std::string QXObject::getDescription() const {
    return {};
}

std::string QXObject::getDebugDescription() const {
    return {};
}

bool isRelease(const QXObject* object) {
    return !object || object->isRelease();
}

}  // namespace qorvex
