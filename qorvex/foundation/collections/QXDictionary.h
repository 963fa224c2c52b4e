#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXArray;
class QXString;
class QXValue;

/// One entry of a dictionary. The key of the kind that the dictionary does not use is "" or 0.
struct DictElement {
    std::string stringKey;
    long integerKey = 0;
    /// Never null; the sentinel stands as it is.
    RefPtr<Ref> object;
};

/// A map from texts or from integers to retained objects, which remembers the order in which its keys were set.
/// The first key fixes the kind for good; keys of the other kind and null objects are ignored.
class QXDictionary : public QXObject, public Clonable {
    QX_CLASS(QXDictionary, QXObject)

    struct Node;

public:
    enum class KeyKind { NotFixed = 0, String = 1, Integer = 2 };

    /// Walks the entries in order. It stays valid until its own entry is removed.
    class Iterator {
    public:
        explicit Iterator(const Node* node) : node_(node) {}
        const DictElement& operator*() const;
        Iterator& operator++();
        bool operator==(const Iterator&) const = default;

    private:
        const Node* node_;
    };

    QXDictionary() = default;
    QXDictionary(const QXDictionary&) = delete;
    QXDictionary& operator=(const QXDictionary&) = delete;
    ~QXDictionary() override;

    static QXDictionary* createWithCapacity(unsigned long capacity);
    /// A clone.
    static QXDictionary* createWithDictionary(const QXDictionary* other);
    /// Null when the file is missing or holds no dictionary. Every leaf comes back as a `QXString`.
    static QXDictionary* createWithContentsOfWritableFileName(const std::string& name);
    /// Through the engine's reader: every leaf comes back as a `QXValue` that holds a text.
    static QXDictionary* createWithContentsOfFile(const std::string& path);
    /// The same, owned by the caller.
    static QXDictionary* createWithContentsOfFileThreadSafe(const std::string& path);

    bool initWithCapacity(unsigned long capacity);
    bool initWithDictionary(const QXDictionary* other);
    bool initWithContentsOfFile(const std::string& path);
    bool initWithContentsOfWritableFileName(const std::string& name);

    /// A file is always replaced as a whole, whatever `atomically` says.
    bool writeToFile(const std::string& path, bool atomically);
    bool writeToWritableFileName(const std::string& name, bool atomically);
    /// Through the engine's writer, which is given `valueMapFromDictionary`.
    bool writeToFile(const char* path) const;

    KeyKind getDictionaryType() const { return keyKind_; }
    long count() const;
    Iterator begin() const { return Iterator(head_); }
    Iterator end() const { return Iterator(nullptr); }
    /// The key of one of this dictionary's entries; an integer key in decimal.
    std::string textOfKey(const DictElement& element) const;

    /// Under a text key the sentinel reads as null; under an integer key it comes back as it is.
    Ref* objectForKey(const std::string& key) const;
    Ref* objectForKey(const QXString* key) const;
    Ref* objectForKey(long key) const;
    /// Keeps a literal 0 from being taken for a null string.
    Ref* objectForKey(int key) const { return objectForKey(long{key}); }
    /// Never null: an empty box when the key holds no `QXValue`.
    QXValue* valueForKey(const std::string& key) const;
    QXValue* valueForKey(long key) const;

    /// The three give null for an empty dictionary. Keys come as `QXValue`s, integers cut to 32 bits.
    QXArray* allKeys() const;
    QXArray* allKeysForObject(const Ref* object) const;
    QXArray* allValues() const;

    /// Setting a key to a different object moves it to the end.
    void setObject(const std::string& key, Ref* object);
    void setObject(long key, Ref* object);
    /// For a key that is known to be absent.
    void setObjectUnSafe(const std::string& key, Ref* object);
    void setObjectUnSafe(long key, Ref* object);
    /// Sets a clone of each of `other`'s values. The other keys stay.
    void setDictionary(const QXDictionary* other);
    /// The same for text keys only, and without the sentinel.
    void addEntriesFromDictionary(const QXDictionary* other);

    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(long key);
    /// Text keys, as `allKeys` gives them.
    void removeObjectsForKeys(const QXArray* keys);
    /// `element` is null or one of this dictionary's own entries.
    void removeObjectForElememt(const DictElement* element);
    void removeAllObjects();

    /// The property-list text.
    std::string getDescription() const override;
    /// Deep; a value that cannot be cloned is left out.
    QXDictionary* clone() const override;

private:
    bool acceptKeyKind(KeyKind kind);
    template <class Key>
    void replaceObject(const Key& key, Ref* object);
    Node* find(const std::string& key) const;
    Node* find(long key) const;
    void setClones(const QXDictionary& source, const char* caller);
    QXValue* boxKey(const DictElement& element) const;

    Node* head_ = nullptr;
    KeyKind keyKind_ = KeyKind::NotFixed;
};

// For a dictionary that may be null, which counts as empty.
long count(const QXDictionary* dictionary);
QXArray* allKeys(const QXDictionary* dictionary);
QXArray* allKeysForObject(const QXDictionary* dictionary, const Ref* object);
QXArray* allValues(const QXDictionary* dictionary);

/// The caller owns the result of these two. Every scalar becomes a `QXValue` that holds its text.
QXDictionary* dictionaryFromValueMap(const ValueMap& map);
QXArray* arrayFromValueVector(const ValueVector& values);

/// Only `QXValue`s and containers convert; every other object gives none. Entries without a text key are left out.
ValueMap valueMapFromDictionary(const QXDictionary* dictionary);
ValueVector valueVectorFromArray(const QXArray* array);

}  // namespace qorvex
