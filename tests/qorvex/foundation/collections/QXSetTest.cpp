/*
 * Uses reference counts to show that a set retains a member once however often it is added,
 * ignores null, and that a copy holds references of its own.
 */
#include <gmock/gmock.h>

#include "qorvex/foundation/collections/QXSet.h"

namespace qorvex {
namespace {

TEST(QXSetTest, HoldsEachMemberOnceAndCopiesIndependently) {
    const auto member = adopt(QXObject::New());
    const auto set = adopt(QXSet::New());
    set->addObject(member);
    set->addObject(member);
    set->addObject(nullptr);
    EXPECT_EQ(set->count(), 1);
    // One reference belongs to the test and one to the set; the second addObject() takes none.
    EXPECT_EQ(member->getReferenceCount(), 2U);

    auto copy = adopt(set->copy());
    set->removeAllObjects();
    EXPECT_EQ(set->allObjects(), nullptr);
    EXPECT_EQ(copy->anyObject(), member);
    copy.reset();
    EXPECT_EQ(member->getReferenceCount(), 1U);
}

}  // namespace
}  // namespace qorvex
