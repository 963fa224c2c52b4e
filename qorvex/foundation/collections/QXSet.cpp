/*
 * Holds each member's address once in `members_` and pairs a successful insertion with a retain
 * and a successful erasure with a release, so repeated additions or removals leave the reference
 * count alone.
 */
#include "qorvex/foundation/collections/QXSet.h"

#include "qorvex/foundation/collections/QXArray.h"

namespace qorvex {

QXSet::~QXSet() {
    removeAllObjects();
}

QXSet* QXSet::init(const QXSet& other) {
    for (Ref* member : other) addObject(member);
    return this;
}

QXSet* QXSet::copy() const {
    return New()->init(*this);
}

Ref* QXSet::anyObject() const {
    return members_.empty() ? nullptr : *members_.begin();
}

QXArray* QXSet::allObjects() const {
    if (members_.empty()) return nullptr;
    QXArray* objects = QXArray::createWithCapacity(count());
    for (Ref* member : members_) objects->addObject(member);
    return objects;
}

void QXSet::addObject(Ref* object) {
    if (object && members_.insert(object).second) object->retain();
}

// The member leaves the set before its release, so a destructor that runs here no longer finds it.
void QXSet::removeObject(Ref* object) {
    if (members_.erase(object) > 0) object->release();
}

void QXSet::removeAllObjects() {
    // One at a time, because a member's destructor may use the set.
    while (!members_.empty()) removeObject(anyObject());
}

}  // namespace qorvex
