#pragma once

#include "platform/engine/base/ObjectArray.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/values/QXRange.h"

namespace qorvex {

class QXIndexSet;

/// Is called for each index of a set that is being enumerated, and must not change that set meanwhile.
class QXIndexSetBlock {
public:
    virtual ~QXIndexSetBlock() = default;

    // NOLINTNEXTLINE(performance-unnecessary-value-param): each call gets its own copy, which the delegate may change.
    virtual void enumerateIndexesInRangeOptionsUsingBlock(QXIndexSet* /*set*/, QXRange /*range*/,
                                                          unsigned long /*options*/, unsigned long /*index*/,
                                                          bool* /*stop*/) {}
};

/// A set of indexes below `QXRange::notFound`, held as sorted runs. A range outside those bounds is refused whole.
class QXIndexSet : public QXObject, public Clonable {
    QX_CLASS(QXIndexSet, QXObject)

public:
    /// The option bit that enumerates downwards.
    static constexpr unsigned long reverse = 2;

    using Super::init;
    /// Takes `other`'s indexes, unless it has none. Null gives null.
    virtual QXIndexSet* init(const QXIndexSet* other);

    bool containsIndex(unsigned long index) const;
    unsigned long count() const;
    /// The two give `QXRange::notFound` for an empty set.
    unsigned long firstIndex() const;
    unsigned long lastIndex() const;

    void addIndex(unsigned long index);
    void addIndexesInRange(const QXRange* range);
    void addIndexes(const QXIndexSet* other);
    void removeIndex(unsigned long index);
    void removeIndexesInRange(const QXRange* range);
    void removeIndexes(const QXIndexSet* other);
    void removeAllIndexes() { runs_.removeAll(); }

    /// Not retained.
    virtual QXIndexSetBlock* getBlockDelegate() const { return blockDelegate_; }
    virtual void setBlockDelegate(QXIndexSetBlock* delegate) { blockDelegate_ = delegate; }
    /// A number by which the delegate tells its sets apart.
    virtual unsigned long getBlockTag() const { return blockTag_; }
    virtual void setBlockTag(unsigned long tag) { blockTag_ = tag; }

    void enumerateIndexesUsingBlock() { enumerateIndexesWithOptionsUsingBlock(0); }
    void enumerateIndexesWithOptionsUsingBlock(unsigned long options);
    void enumerateIndexesInRangeOptionsUsingBlock(const QXRange& range, unsigned long options);

    /// The indexes, without the delegate and the tag.
    QXIndexSet* clone() const override;

private:
    QXRange& run(long position) const;
    void insertRun(long position, long location, long end);
    /// The run that holds `index`, or else the first one after it; the number of runs when there is none.
    long positionOfRunForIndex(long index) const;

    QXIndexSetBlock* blockDelegate_ = nullptr;
    unsigned long blockTag_ = 0;
    /// Sorted, never empty and never touching.
    ObjectArray runs_;
};

}  // namespace qorvex
