#include "qorvex/foundation/collections/QXDictionary.h"

#include <uthash.h>

#include <vector>

#include "platform/engine/storage/FileUtils.h"
#include "qorvex/formats/plist/QXPropertyListSerialization.h"
#include "qorvex/foundation/collections/Cloning.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXNull.h"
#include "qorvex/foundation/values/QXValue.h"

namespace qorvex {

namespace {

/// Holds the entries while a dictionary that may be `dictionary` itself, or its only owner, changes.
std::vector<DictElement> snapshot(const QXDictionary& dictionary) {
    std::vector<DictElement> entries;
    entries.reserve(dictionary.count());
    for (const DictElement& entry : dictionary) entries.push_back(entry);
    return entries;
}

std::string writablePath(const std::string& name) {
    return FileUtils::getInstance()->getWritablePath() + name;
}

QXValue* boxOrEmpty(Ref* object) {
    auto* box = kindCast<QXValue>(object);
    return box ? box : QXValue::Create();
}

RefPtr<Ref> objectFromValue(const Value& value) {
    if (value.isVector()) return adopt(arrayFromValueVector(value.asVector()));
    if (value.isMap()) return adopt(dictionaryFromValueMap(value.asMap()));
    return adopt(QXValue::New()->init(value.asString()));
}

Value valueFromObject(const Ref* object) {
    if (const auto* box = kindCast<QXValue>(object)) return box->asValue();
    if (const auto* dictionary = kindCast<QXDictionary>(object)) return Value(valueMapFromDictionary(dictionary));
    if (const auto* array = kindCast<QXArray>(object)) return Value(valueVectorFromArray(array));
    return {};
}

}  // namespace

struct QXDictionary::Node : DictElement {
    UT_hash_handle hh;
};

const DictElement& QXDictionary::Iterator::operator*() const {
    return *node_;
}

QXDictionary::Iterator& QXDictionary::Iterator::operator++() {
    node_ = static_cast<const Node*>(node_->hh.next);
    return *this;
}

QXDictionary::~QXDictionary() {
    removeAllObjects();
}

QXDictionary* QXDictionary::createWithCapacity(unsigned long /*capacity*/) {
    return Create();
}

QXDictionary* QXDictionary::createWithDictionary(const QXDictionary* other) {
    return other ? other->clone() : nullptr;
}

QXDictionary* QXDictionary::createWithContentsOfWritableFileName(const std::string& name) {
    QXDictionary* dictionary = Create();
    return dictionary && dictionary->initWithContentsOfWritableFileName(name) ? dictionary : nullptr;
}

QXDictionary* QXDictionary::createWithContentsOfFile(const std::string& path) {
    return autoreleased(createWithContentsOfFileThreadSafe(path));
}

QXDictionary* QXDictionary::createWithContentsOfFileThreadSafe(const std::string& path) {
    return dictionaryFromValueMap(FileUtils::getInstance()->getValueMapFromFile(path));
}

bool QXDictionary::initWithCapacity(unsigned long /*capacity*/) {
    return true;
}

bool QXDictionary::initWithDictionary(const QXDictionary* other) {
    setDictionary(other);
    return true;
}

bool QXDictionary::initWithContentsOfFile(const std::string& path) {
    const auto* parsed =
        kindCast<QXDictionary>(QXPropertyListSerialization::propertyListWithPath(path, typeid(QXDictionary*).name()));
    return parsed && initWithDictionary(parsed);
}

bool QXDictionary::initWithContentsOfWritableFileName(const std::string& name) {
    return initWithContentsOfFile(writablePath(name));
}

bool QXDictionary::writeToFile(const std::string& path, bool /*atomically*/) {
    return QXPropertyListSerialization::writePropertyList(this, path);
}

bool QXDictionary::writeToWritableFileName(const std::string& name, bool atomically) {
    return writeToFile(writablePath(name), atomically);
}

bool QXDictionary::writeToFile(const char* path) const {
    return path && FileUtils::getInstance()->writeValueMapToFile(valueMapFromDictionary(this), path);
}

long QXDictionary::count() const {
    return HASH_COUNT(head_);
}

Ref* QXDictionary::objectForKey(const std::string& key) const {
    const Node* node = find(key);
    return node ? QXNull::unwrap(node->object) : nullptr;
}

Ref* QXDictionary::objectForKey(const QXString* key) const {
    return objectForKey(charValue(key));
}

Ref* QXDictionary::objectForKey(long key) const {
    const Node* node = find(key);
    return node ? node->object.get() : nullptr;
}

QXValue* QXDictionary::valueForKey(const std::string& key) const {
    return boxOrEmpty(objectForKey(key));
}

QXValue* QXDictionary::valueForKey(long key) const {
    return boxOrEmpty(objectForKey(key));
}

QXArray* QXDictionary::allKeys() const {
    if (!head_) return nullptr;
    QXArray* keys = QXArray::createWithCapacity(count());
    for (const DictElement& entry : *this) keys->addObject(boxKey(entry));
    return keys;
}

QXArray* QXDictionary::allKeysForObject(const Ref* object) const {
    if (!head_) return nullptr;
    QXArray* keys = QXArray::create();
    for (const DictElement& entry : *this) {
        if (entry.object == object) keys->addObject(boxKey(entry));
    }
    return keys;
}

QXArray* QXDictionary::allValues() const {
    if (!head_) return nullptr;
    QXArray* values = QXArray::createWithCapacity(count());
    for (const DictElement& entry : *this) values->addObject(entry.object);
    return values;
}

void QXDictionary::setObject(const std::string& key, Ref* object) {
    replaceObject(key, object);
}

void QXDictionary::setObject(long key, Ref* object) {
    replaceObject(key, object);
}

template <class Key>
void QXDictionary::replaceObject(const Key& key, Ref* object) {
    const Node* old = find(key);
    if (!object || (old && old->object == object)) return;
    // The old entry goes last, because it may own the key or the new object.
    setObjectUnSafe(key, object);
    removeObjectForElememt(old);
}

void QXDictionary::setObjectUnSafe(const std::string& key, Ref* object) {
    if (!object || !acceptKeyKind(KeyKind::String)) return;
    auto* node = new Node{{.stringKey = key, .object = object}, {}};
    HASH_ADD_KEYPTR(hh, head_, node->stringKey.data(), node->stringKey.size(), node);
}

void QXDictionary::setObjectUnSafe(long key, Ref* object) {
    if (!object || !acceptKeyKind(KeyKind::Integer)) return;
    auto* node = new Node{{.stringKey = {}, .integerKey = key, .object = object}, {}};
    HASH_ADD_KEYPTR(hh, head_, &node->integerKey, sizeof key, node);
}

void QXDictionary::setDictionary(const QXDictionary* other) {
    if (other) setClones(*other, __func__);
}

void QXDictionary::addEntriesFromDictionary(const QXDictionary* other) {
    if (!other || other == this) return;
    const bool hasTextKeys = other->keyKind_ == KeyKind::String;
    for (const DictElement& entry : snapshot(*other)) {
        setObject(entry.stringKey, cloneElement(hasTextKeys ? QXNull::unwrap(entry.object) : nullptr, __func__));
    }
}

void QXDictionary::removeObjectForKey(const std::string& key) {
    removeObjectForElememt(find(key));
}

void QXDictionary::removeObjectForKey(long key) {
    removeObjectForElememt(find(key));
}

void QXDictionary::removeObjectsForKeys(const QXArray* keys) {
    if (!keys) return;
    // The list may be one of the values that go.
    const RefPtr<const QXArray> held(keys);
    for (const Ref* key : *held) {
        if (const auto* box = kindCast<QXValue>(key)) removeObjectForKey(box->asString());
    }
}

void QXDictionary::removeObjectForElememt(const DictElement* element) {
    if (!element) return;
    auto* node = static_cast<Node*>(const_cast<DictElement*>(element));
    HASH_DEL(head_, node);
    delete node;
}

void QXDictionary::removeAllObjects() {
    while (head_) removeObjectForElememt(head_);
}

std::string QXDictionary::getDescription() const {
    return QXPropertyListSerialization::stringFromPropertyList(this);
}

QXDictionary* QXDictionary::clone() const {
    QXDictionary* copy = Create();
    copy->keyKind_ = keyKind_;
    copy->setClones(*this, __func__);
    return copy;
}

bool QXDictionary::acceptKeyKind(KeyKind kind) {
    if (keyKind_ == KeyKind::NotFixed) keyKind_ = kind;
    return keyKind_ == kind;
}

QXDictionary::Node* QXDictionary::find(const std::string& key) const {
    Node* node = nullptr;
    if (keyKind_ == KeyKind::String) HASH_FIND(hh, head_, key.data(), key.size(), node);
    return node;
}

QXDictionary::Node* QXDictionary::find(long key) const {
    Node* node = nullptr;
    if (keyKind_ == KeyKind::Integer) HASH_FIND(hh, head_, &key, sizeof key, node);
    return node;
}

void QXDictionary::setClones(const QXDictionary& source, const char* caller) {
    const bool hasTextKeys = source.keyKind_ == KeyKind::String;
    for (const DictElement& entry : snapshot(source)) {
        Ref* copy = cloneElement(entry.object, caller);
        if (hasTextKeys) {
            setObject(entry.stringKey, copy);
        } else {
            setObject(entry.integerKey, copy);
        }
    }
}

std::string QXDictionary::textOfKey(const DictElement& element) const {
    return keyKind_ == KeyKind::Integer ? std::to_string(element.integerKey) : element.stringKey;
}

QXValue* QXDictionary::boxKey(const DictElement& element) const {
    QXValue* box = QXValue::Create();
    return keyKind_ == KeyKind::String ? box->init(element.stringKey) : box->init(static_cast<int>(element.integerKey));
}

long count(const QXDictionary* dictionary) {
    return dictionary ? dictionary->count() : 0;
}

QXArray* allKeys(const QXDictionary* dictionary) {
    return dictionary ? dictionary->allKeys() : nullptr;
}

QXArray* allKeysForObject(const QXDictionary* dictionary, const Ref* object) {
    return dictionary ? dictionary->allKeysForObject(object) : nullptr;
}

QXArray* allValues(const QXDictionary* dictionary) {
    return dictionary ? dictionary->allValues() : nullptr;
}

QXDictionary* dictionaryFromValueMap(const ValueMap& map) {
    QXDictionary* dictionary = QXDictionary::New();
    for (const auto& [key, value] : map) dictionary->setObject(key, objectFromValue(value));
    return dictionary;
}

QXArray* arrayFromValueVector(const ValueVector& values) {
    QXArray* array = QXArray::New();
    for (const Value& value : values) array->addObject(objectFromValue(value));
    return array;
}

ValueMap valueMapFromDictionary(const QXDictionary* dictionary) {
    ValueMap map;
    if (!dictionary) return map;
    for (const DictElement& entry : *dictionary) {
        if (!entry.stringKey.empty()) map[entry.stringKey] = valueFromObject(entry.object);
    }
    return map;
}

ValueVector valueVectorFromArray(const QXArray* array) {
    ValueVector values;
    for (long index = 0; index < count(array); ++index)
        values.push_back(valueFromObject(array->getObjectAtIndex(index)));
    return values;
}

}  // namespace qorvex
