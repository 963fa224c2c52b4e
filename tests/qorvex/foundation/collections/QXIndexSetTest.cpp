/*
 * Compares the index set with a std::set and checks its enumeration, its limits and its use on
 * itself. The set reports indexes through a block delegate; Collector is that delegate and gathers
 * them in a vector, and enumerate() attaches it for one pass, so the tests can compare whole
 * sequences.
 */
#include <gmock/gmock.h>

#include <random>

#include "qorvex/foundation/collections/QXIndexSet.h"

namespace qorvex {
namespace {

using testing::ElementsAre;

struct Collector : QXIndexSetBlock {
    void enumerateIndexesInRangeOptionsUsingBlock(QXIndexSet*, QXRange, unsigned long, unsigned long index,
                                                  bool* stop) override {
        indexes.push_back(index);
        *stop = indexes.size() == limit;
    }

    std::vector<unsigned long> indexes;
    // The size is compared after an index has been added and is then at least 1, so a limit of 0
    // never stops the pass.
    size_t limit = 0;
};

std::vector<unsigned long> enumerate(QXIndexSet* set, unsigned long options = 0, size_t limit = 0) {
    Collector collector;
    collector.limit = limit;
    set->setBlockDelegate(&collector);
    set->enumerateIndexesWithOptionsUsingBlock(options);
    // The collector dies with this function, so the set must not keep a pointer to it.
    set->setBlockDelegate(nullptr);
    return collector.indexes;
}

TEST(QXIndexSetTest, AgreesWithAPlainSetThroughRandomChanges) {
    std::mt19937 random(1);
    QXIndexSet* set = QXIndexSet::Create();
    std::set<unsigned long> model;
    for (int round = 0; round < 1000; ++round) {
        // A range starts at 0 to 59 and has 0 to 6 indexes, so 64 is the highest that can be in
        // the set. The lookups below go up to 69 and also ask for indexes that were never added. A
        // length of 0 must change nothing.
        const QXRange range(static_cast<long>(random() % 60), static_cast<long>(random() % 7));
        const bool adds = random() % 2 == 0;
        adds ? set->addIndexesInRange(&range) : set->removeIndexesInRange(&range);
        for (long index = range.location; index < range.location + range.length; ++index) {
            model.erase(index);
            if (adds) model.insert(index);
        }

        ASSERT_EQ(enumerate(set), std::vector(model.begin(), model.end())) << round;
        ASSERT_EQ(set->count(), model.size());
        ASSERT_EQ(set->containsIndex(round % 70), model.contains(round % 70));
        ASSERT_EQ(set->lastIndex(), model.empty() ? QXRange::notFound : *model.rbegin());
    }
}

TEST(QXIndexSetTest, EnumeratesBackwardsWithinARangeOrUntilStopped) {
    QXIndexSet* source = QXIndexSet::Create();
    source->addIndexesInRange(QXRange::Create()->init(0, 10));
    QXIndexSet* copy = source->clone();
    // A range is a start and a length: {3, 2} takes out 3 and 4. The source still has ten indexes
    // afterwards, so the clone is independent.
    copy->removeIndexesInRange(QXRange::Create()->init(3, 2));
    EXPECT_THAT(enumerate(copy, QXIndexSet::reverse), ElementsAre(9, 8, 7, 6, 5, 2, 1, 0));
    EXPECT_THAT(enumerate(copy, 0, 2), ElementsAre(0, 1));
    EXPECT_EQ(source->count(), 10U);

    Collector collector;
    copy->setBlockDelegate(&collector);
    // {2, 4} spans 2 to 5, of which 3 and 4 are gone.
    copy->enumerateIndexesInRangeOptionsUsingBlock({2, 4}, 0);
    EXPECT_THAT(collector.indexes, ElementsAre(2, 5));
}

TEST(QXIndexSetTest, RefusesBadRangesAndTakesItself) {
    QXIndexSet* set = QXIndexSet::Create();
    set->addIndex(4);
    // Bad ranges are dropped whole, not trimmed. {-1, 9} and {1, LONG_MAX} both span the index 4,
    // so a removal that accepted the valid part would empty the set. The end of the last range, 1
    // + LONG_MAX, does not fit in a long.
    for (const QXRange& range : {QXRange(QXRange::notFound, 1), QXRange(-1, 9), QXRange(6, -3), QXRange(1, LONG_MAX)}) {
        set->addIndexesInRange(&range);
        set->removeIndexesInRange(&range);
    }
    // The set is both source and target here, so it must not clear or change itself before it has
    // read its indexes.
    set->init(set)->addIndexes(set);
    EXPECT_THAT(enumerate(set), ElementsAre(4));
    set->removeIndexes(set);
    EXPECT_EQ(set->firstIndex(), QXRange::notFound);
}

}  // namespace
}  // namespace qorvex
