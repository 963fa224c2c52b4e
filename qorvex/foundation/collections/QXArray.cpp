#include "qorvex/foundation/collections/QXArray.h"

#include <algorithm>

#include "platform/engine/base/Random.h"
#include "platform/engine/base/RefVector.h"
#include "platform/engine/storage/FileUtils.h"
#include "qorvex/formats/plist/QXPropertyListSerialization.h"
#include "qorvex/foundation/collections/Cloning.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXNull.h"

namespace qorvex {

namespace {

/// Holds the elements while an array that may be `array` itself, or its only owner, changes.
RefVector<Ref> snapshot(const QXArray* array) {
    return array ? RefVector<Ref>(array->begin(), array->end()) : RefVector<Ref>();
}

RefPtr<QXString> ownedString(const std::string& text) {
    auto string = adopt(QXString::New());
    string->init(text.c_str());
    return string;
}

RefPtr<QXString> writablePath(const QXString* name) {
    return ownedString(FileUtils::getInstance()->getWritablePath() + charValue(name));
}

}  // namespace

QXArray* QXArray::create() {
    return Create();
}

QXArray* QXArray::createWithCapacity(long capacity) {
    QXArray* array = Create();
    return array ? array->initWithCapacity(capacity) : nullptr;
}

QXArray* QXArray::createWithObject(Ref* object) {
    QXArray* array = Create();
    return array && array->initWithObject(object) ? array : nullptr;
}

QXArray* QXArray::createWithArray(const QXArray* other) {
    return qorvex::count(other) > 0 ? other->clone() : nullptr;
}

QXArray* QXArray::createWithContentsOfWritableFileName(const QXString* name) {
    QXArray* array = Create();
    return array && array->initWithContentsOfWritableFileName(name) ? array : nullptr;
}

QXArray* QXArray::createWithContentsOfFile(const QXString* path) {
    return autoreleased(createWithContentsOfFileThreadSafe(path));
}

QXArray* QXArray::createWithContentsOfFileThreadSafe(const QXString* path) {
    QXArray* array = New();
    if (!array) return nullptr;
    const ValueVector values = FileUtils::getInstance()->getValueVectorFromFile(charValue(path));
    array->initWithCapacity(std::ssize(values));
    for (const Value& value : values) array->addObject(ownedString(value.asString()));
    return array;
}

QXArray* QXArray::initWithCapacity(long capacity) {
    ObjectArray(capacity).swap(elements_);
    return this;
}

bool QXArray::initWithObject(Ref* object) {
    const RefPtr<Ref> held(object);
    initWithCapacity(0)->addObject(object);
    return true;
}

bool QXArray::initWithList(std::initializer_list<Ref*> objects) {
    const RefVector<Ref> held(objects.begin(), std::ranges::find(objects, nullptr));
    if (held.empty()) return false;
    initWithCapacity(1);
    for (Ref* object : held) addObject(object);
    return true;
}

bool QXArray::initWithArray(const QXArray* other) {
    const auto objects = snapshot(other);
    initWithCapacity(std::ssize(objects));
    for (Ref* object : objects) addObject(object);
    return true;
}

bool QXArray::initWithContentsOfFile(const QXString* path) {
    const auto* parsed =
        kindCast<QXArray>(QXPropertyListSerialization::propertyListWithPath(charValue(path), typeid(QXArray*).name()));
    if (!parsed) return false;
    setArray(parsed);
    return true;
}

bool QXArray::initWithContentsOfWritableFileName(const QXString* name) {
    return initWithContentsOfFile(writablePath(name));
}

bool QXArray::writeToFile(const QXString* path, bool /*atomically*/) {
    return QXPropertyListSerialization::writePropertyList(this, charValue(path));
}

bool QXArray::writeToWritableFileName(const QXString* name, bool atomically) {
    return writeToFile(writablePath(name), atomically);
}

Ref* QXArray::getObjectAtIndex(long index) const {
    return QXNull::unwrap(elements_.at(index));
}

bool QXArray::isEqualToArray(const QXArray* other) const {
    return qorvex::isEqualToArray(this, other);
}

QXString* QXArray::componentsJoinedByString(const QXString* separator) const {
    QXString* joined = QXString::Create();
    for (long index = 0; index < count(); ++index) {
        if (index > 0) joined->appendString(separator);
        joined->appendString(kindCast<QXString>(elements_.at(index)));
    }
    return joined;
}

void QXArray::addObjectsFromArray(const QXArray* other) {
    for (Ref* object : snapshot(other)) addObject(object);
}

void QXArray::replaceObjectAtIndex(long index, Ref* object, bool /*releaseObj*/) {
    setObject(object, index);
}

void QXArray::setArray(const QXArray* other) {
    const auto objects = snapshot(other);
    removeAllObjects();
    for (Ref* object : objects) addObject(object);
}

void QXArray::removeObject(const Ref* object, bool releaseObj) {
    removeObjectAtIndex(getIndexOfObject(object), releaseObj);
}

void QXArray::removeLastObject(bool releaseObj) {
    removeObjectAtIndex(count() - 1, releaseObj);
}

void QXArray::removeObjectsInArray(const QXArray* other) {
    for (const Ref* object : snapshot(other)) removeObject(object);
}

void QXArray::fastRemoveObject(const Ref* object) {
    fastRemoveObjectAtIndex(getIndexOfObject(object));
}

void QXArray::exchangeObject(const Ref* first, const Ref* second) {
    swap(getIndexOfObject(first), getIndexOfObject(second));
}

void QXArray::reverseObjects() {
    for (long index = 0; index < count() / 2; ++index) swap(index, count() - 1 - index);
}

void QXArray::shuffleObjects() {
    // Fisher-Yates. Drawing from the whole array at every step would favour some orders.
    for (long last = count() - 1; last > 0; --last) swap(last, randomBelow(static_cast<uint32_t>(last + 1)));
}

void QXArray::sort(const std::function<bool(Ref* later, Ref* earlier)>& belongsBefore) {
    // A Shell sort with the gaps 1, 4, 13, 40... It stays in bounds even when the comparison is no consistent order.
    long gap = 1;
    while (3 * gap + 1 < count()) gap = 3 * gap + 1;
    for (; gap > 0; gap /= 3) {
        for (long next = gap; next < count(); ++next) {
            for (long later = next; later >= gap; later -= gap) {
                if (!belongsBefore(getObjectAtIndex(later), getObjectAtIndex(later - gap))) break;
                swap(later, later - gap);
            }
        }
    }
}

std::string QXArray::getDescription() const {
    return QXPropertyListSerialization::stringFromPropertyList(createWithArray(this));
}

QXArray* QXArray::clone() const {
    QXArray* copy = createWithCapacity(std::max(count(), 1L));
    for (const Ref* element : elements_) copy->addObject(cloneElement(element, __func__));
    return copy;
}

long count(const QXArray* array) {
    return array ? array->count() : 0;
}

bool isEqualToArray(const QXArray* array, const QXArray* other) {
    if (count(other) == 0) return false;
    for (long index = 0; index < count(array); ++index) {
        if (array->getObjectAtIndex(index) != other->getObjectAtIndex(index)) return false;
    }
    return true;
}

QXString* componentsJoinedByString(const QXArray* array, const QXString* separator) {
    return array ? array->componentsJoinedByString(separator) : QXString::Create();
}

void shuffleObjects(QXArray* array) {
    if (array) array->shuffleObjects();
}

}  // namespace qorvex
