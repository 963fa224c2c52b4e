#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "platform/engine/base/ObjectArray.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXString;

/// An ordered list that retains its elements. It never holds a null pointer: a missing value is `QXNull::null()`.
/// Null objects and indexes out of range are ignored, and an array may be passed to itself.
class QXArray : public QXObject, public Clonable {
    QX_CLASS(QXArray, QXObject)

public:
    using SortFunction = int (*)(Ref*, Ref*, void*);

    static QXArray* create();
    /// The objects up to the first null; null when there is none.
    template <class... Rest>
    static QXArray* create(Ref* first, Rest... rest) {
        QXArray* array = create();
        return array && array->initWithObjects(first, rest...) ? array : nullptr;
    }
    static QXArray* createWithCapacity(long capacity);
    static QXArray* createWithObject(Ref* object);
    /// A clone; null for a null or empty array.
    static QXArray* createWithArray(const QXArray* other);
    /// Null when the file is missing or holds no array. Every leaf comes back as a `QXString`.
    static QXArray* createWithContentsOfWritableFileName(const QXString* name);
    /// Through the engine's reader: one `QXString` for each element.
    static QXArray* createWithContentsOfFile(const QXString* path);
    /// The same, owned by the caller.
    static QXArray* createWithContentsOfFileThreadSafe(const QXString* path);

    QXArray* initWithCapacity(long capacity);
    bool initWithObject(Ref* object);
    /// The objects up to the first null; false when there is none.
    template <class... Rest>
    bool initWithObjects(Ref* first, Rest... rest) {
        return initWithList({first, rest...});
    }
    bool initWithArray(const QXArray* other);
    /// The two leave the array as it is when the file cannot be read.
    bool initWithContentsOfFile(const QXString* path);
    bool initWithContentsOfWritableFileName(const QXString* name);

    /// A file is always replaced as a whole, whatever `atomically` says.
    bool writeToFile(const QXString* path, bool atomically);
    bool writeToWritableFileName(const QXString* name, bool atomically);

    long count() const { return elements_.count(); }
    long capacity() const { return elements_.capacity(); }
    /// Null for the sentinel and for an index out of range.
    Ref* getObjectAtIndex(long index) const;
    /// This and iteration hand out the sentinel as it is.
    Ref* getLastObject() const { return elements_.at(count() - 1); }
    Ref* const* begin() const { return elements_.begin(); }
    Ref* const* end() const { return elements_.end(); }
    /// By identity; -1 when absent.
    long getIndexOfObject(const Ref* object) const { return elements_.indexOf(object); }
    bool containsObject(const Ref* object) const { return getIndexOfObject(object) != ObjectArray::notFound; }
    /// Whether `other` is not empty and starts with this array's very objects. Two empty arrays are not equal.
    bool isEqualToArray(const QXArray* other) const;
    /// An element that is no `QXString` adds no text.
    QXString* componentsJoinedByString(const QXString* separator) const;

    void addObject(Ref* object) { elements_.append(object); }
    void addObjectsFromArray(const QXArray* other);
    void insertObject(Ref* object, long index) { elements_.insert(object, index); }
    void setObject(Ref* object, long index) { elements_.set(object, index); }
    /// Neither retains nor releases.
    void fastSetObject(Ref* object, long index) { elements_.setUncounted(object, index); }
    /// The old element is always released.
    void replaceObjectAtIndex(long index, Ref* object, bool releaseObj = true);
    void setArray(const QXArray* other);

    /// Without `releaseObj` the array's reference passes to the caller.
    void removeObjectAtIndex(long index, bool releaseObj = true) { elements_.removeAt(index, releaseObj); }
    void removeObject(const Ref* object, bool releaseObj = true);
    void removeLastObject(bool releaseObj = true);
    void removeObjectsInArray(const QXArray* other);
    void removeAllObjects() { elements_.removeAll(); }
    /// The two move the last element into the hole.
    void fastRemoveObjectAtIndex(long index) { elements_.fastRemoveAt(index); }
    void fastRemoveObject(const Ref* object);
    void reduceMemoryFootprint() { elements_.shrink(); }

    void exchangeObject(const Ref* first, const Ref* second);
    void exchangeObjectAtIndex(long first, long second) { elements_.swap(first, second); }
    void swap(long first, long second) { elements_.swap(first, second); }
    void reverseObjects();
    /// Every order is equally likely.
    void shuffleObjects();

    /// Puts `a` before `b` when `target->selector(a, b)` is negative; without a target, when `a->selector(b, a)` is.
    /// The sort is not stable, and the sentinel is passed as null.
    template <class Result, class Owner, class Element>
    void sortUsingSelector(Result (Owner::*selector)(Element*, Element*), std::type_identity_t<Owner>* target) {
        sort([=](Ref* later, Ref* earlier) {
            auto *a = static_cast<Element*>(later), *b = static_cast<Element*>(earlier);
            if (target) return (target->*selector)(a, b) < 0;
            return later && (static_cast<Owner*>(later)->*selector)(b, a) < 0;
        });
    }

    /// Sorts by the elements' own comparison, such as `&QXIndexPath::compare`.
    template <class Element>
    void sortUsingSelector(int (Element::*selector)(const Element*) const, std::nullptr_t = nullptr) {
        sort([=](Ref* later, Ref* earlier) {
            return later && (static_cast<Element*>(later)->*selector)(static_cast<Element*>(earlier)) < 0;
        });
    }

    /// The function is never called: the selector and the target decide.
    template <class Selector, class Target>
    void sortUsingFunction_context(SortFunction, Selector selector, Target target) {
        sortUsingSelector(selector, target);
    }

    /// A sorted clone; null for an empty array.
    template <class Selector, class Target = std::nullptr_t>
    QXArray* sortedArrayUsingSelector(Selector selector, Target target = nullptr) const {
        QXArray* sorted = createWithArray(this);
        if (sorted) sorted->sortUsingSelector(selector, target);
        return sorted;
    }

    template <class Selector, class Target = std::nullptr_t>
    QXArray* sortedArrayUsingFunction(SortFunction, Selector selector, Target context = nullptr) const {
        return sortedArrayUsingSelector(selector, context);
    }

    /// The property-list text.
    std::string getDescription() const override;
    /// Deep; an element that cannot be cloned is left out.
    QXArray* clone() const override;

private:
    bool initWithList(std::initializer_list<Ref*> objects);
    void sort(const std::function<bool(Ref* later, Ref* earlier)>& belongsBefore);

    ObjectArray elements_;
};

// For an array that may be null, which counts as empty.
long count(const QXArray* array);
bool isEqualToArray(const QXArray* array, const QXArray* other);
QXString* componentsJoinedByString(const QXArray* array, const QXString* separator);
void shuffleObjects(QXArray* array);

}  // namespace qorvex
