#pragma once

#include <set>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXArray;

/// A set of retained objects, told apart by identity and ordered by address. Null is ignored.
class QXSet : public QXObject {
    QX_CLASS(QXSet, QXObject)

public:
    QXSet() = default;
    QXSet(const QXSet&) = delete;
    QXSet& operator=(const QXSet&) = delete;
    ~QXSet() override;

    using Super::init;
    virtual QXSet* init(const QXSet& other);

    /// The caller owns the result of these two.
    QXSet* copy() const;
    QXSet* mutableCopy() const { return copy(); }

    int count() const { return static_cast<int>(members_.size()); }
    bool containsObject(Ref* object) const { return members_.contains(object); }
    /// The two give null for an empty set.
    Ref* anyObject() const;
    QXArray* allObjects() const;
    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

    void addObject(Ref* object);
    void removeObject(Ref* object);
    void removeAllObjects();

private:
    std::set<Ref*> members_;
};

}  // namespace qorvex
