/*
 * Keeps a set of indexes as half-open runs in `runs_`. Membership tests, edits and enumeration
 * start from the binary search in `positionOfRunForIndex`, which works only while the runs stay
 * sorted and apart. Single-index edits go through the range edits, and those replace the affected
 * runs through `insertRun`. Enumeration hands the indexes to the delegate one by one, in either
 * direction, until the delegate sets the stop flag.
 */
#include "qorvex/foundation/collections/QXIndexSet.h"

#include <algorithm>

#include "qorvex/runtime/QXDebug.h"

namespace qorvex {

namespace {

long endOf(const QXRange& range) {
    return range.location + range.length;
}

// The length is compared with the room left below `notFound`, because adding it to the location
// first could overflow.
bool isValid(const QXRange& range) {
    return range.location >= 0 && range.length >= 0 && range.length <= QXRange::notFound - range.location;
}

}  // namespace

QXIndexSet* QXIndexSet::init(const QXIndexSet* other) {
    if (!other) return nullptr;
    // Without the first test, a set passed to itself would be emptied before it was read.
    if (other == this || other->runs_.count() == 0) return this;
    removeAllIndexes();
    addIndexes(other);
    return this;
}

bool QXIndexSet::containsIndex(unsigned long index) const {
    if (index >= QXRange::notFound) return false;
    const long position = positionOfRunForIndex(static_cast<long>(index));
    // For an index in a gap the search gives the run after it, so the start has to be checked too.
    return position < runs_.count() && run(position).location <= static_cast<long>(index);
}

unsigned long QXIndexSet::count() const {
    unsigned long indexes = 0;
    for (long position = 0; position < runs_.count(); ++position) indexes += run(position).length;
    return indexes;
}

unsigned long QXIndexSet::firstIndex() const {
    return runs_.count() == 0 ? QXRange::notFound : run(0).location;
}

unsigned long QXIndexSet::lastIndex() const {
    return runs_.count() == 0 ? QXRange::notFound : endOf(run(runs_.count() - 1)) - 1;
}

void QXIndexSet::addIndex(unsigned long index) {
    // An index too large for `long` turns negative here, and the range check then refuses it.
    const QXRange range(static_cast<long>(index), 1);
    addIndexesInRange(&range);
}

void QXIndexSet::addIndexesInRange(const QXRange* range) {
    if (!range) return;
    if (!isValid(*range)) {
        QX_DEBUG_LOG("[QXIndexSet] Bad range");
        return;
    }
    if (range->length == 0) return;

    // The runs that overlap or touch the range melt into it.
    long location = range->location;
    long end = endOf(*range);
    // Searching for one index less also finds a run that ends exactly where the range starts. With
    // a run 2 to 4, adding 5 to 7 searches for 4, finds that run and leaves one run 2 to 7.
    const long position = positionOfRunForIndex(location - 1);
    while (position < runs_.count() && run(position).location <= end) {
        location = std::min(location, run(position).location);
        end = std::max(end, endOf(run(position)));
        // The next run moves into this position, so the loop does not advance.
        runs_.removeAt(position);
    }
    insertRun(position, location, end);
}

void QXIndexSet::addIndexes(const QXIndexSet* other) {
    if (!other || other == this) return;
    for (long position = 0; position < other->runs_.count(); ++position) addIndexesInRange(&other->run(position));
}

void QXIndexSet::removeIndex(unsigned long index) {
    const QXRange range(static_cast<long>(index), 1);
    removeIndexesInRange(&range);
}

void QXIndexSet::removeIndexesInRange(const QXRange* range) {
    if (!range) return;
    if (!isValid(*range)) {
        QX_DEBUG_LOG("[QXIndexSet] Bad range removeIndexesInRange{%ld,%ld}", range->length, range->location);
        return;
    }
    if (range->length == 0) return;

    // Each run that overlaps the range gives way to what it has on either side of it.
    long position = positionOfRunForIndex(range->location);
    while (position < runs_.count() && run(position).location < endOf(*range)) {
        const long location = run(position).location;
        const long end = endOf(run(position));
        runs_.removeAt(position);
        // Both insertions step past the new piece; otherwise the loop would take the left one
        // again and never end. Taking 3 and 4 from a run 0 to 9 leaves 0 to 2 and 5 to 9.
        if (location < range->location) insertRun(position++, location, range->location);
        if (end > endOf(*range)) insertRun(position++, endOf(*range), end);
    }
}

void QXIndexSet::removeIndexes(const QXIndexSet* other) {
    if (!other) return;
    if (other == this) return removeAllIndexes();
    for (long position = 0; position < other->runs_.count(); ++position) removeIndexesInRange(&other->run(position));
}

void QXIndexSet::enumerateIndexesWithOptionsUsingBlock(unsigned long options) {
    if (runs_.count() == 0) return;
    const long first = run(0).location;
    enumerateIndexesInRangeOptionsUsingBlock({first, endOf(run(runs_.count() - 1)) - first}, options);
}

void QXIndexSet::enumerateIndexesInRangeOptionsUsingBlock(const QXRange& range, unsigned long options) {
    if (range.location < 0 || range.location >= QXRange::notFound || range.length <= 0) return;
    const long end = range.location + std::min(range.length, QXRange::notFound);
    const long firstRun = positionOfRunForIndex(range.location);
    // When the last index lies in a gap, this is the run after it; there `high` falls below `low`,
    // so nothing is reported. For an empty set it is -1 and the loop does not start.
    const long lastRun = std::min(positionOfRunForIndex(end - 1), runs_.count() - 1);
    const bool downwards = (options & reverse) != 0;

    bool stop = false;
    for (long visited = 0; visited <= lastRun - firstRun && !stop; ++visited) {
        const long position = downwards ? lastRun - visited : firstRun + visited;
        if (position >= runs_.count()) return;
        const long low = std::max(run(position).location, range.location);
        const long high = std::min(endOf(run(position)), end) - 1;
        for (long step = 0; step <= high - low && blockDelegate_ && !stop; ++step) {
            blockDelegate_->enumerateIndexesInRangeOptionsUsingBlock(this, range, options,
                                                                     downwards ? high - step : low + step, &stop);
        }
    }
}

QXIndexSet* QXIndexSet::clone() const {
    return Create()->init(this);
}

QXRange& QXIndexSet::run(long position) const {
    return *static_cast<QXRange*>(runs_.at(position));
}

void QXIndexSet::insertRun(long position, long location, long end) {
    runs_.insert(makeRef<QXRange>(location, end - location), position);
}

long QXIndexSet::positionOfRunForIndex(long index) const {
    // Ends are exclusive: with runs 2 to 4 and 8 alone, index 5 gives position 1 and index 9 gives
    // 2, the number of runs.
    const auto endsBefore = [index](const Ref* run) { return endOf(*static_cast<const QXRange*>(run)) <= index; };
    return std::ranges::partition_point(runs_, endsBefore) - runs_.begin();
}

}  // namespace qorvex
