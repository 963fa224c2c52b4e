/*
 * Pins down which kind tests accept an object's ancestors and what creation returns when
 * allocation fails. Fruit and Apple form a short inheritance chain for the first; Starved supplies
 * the failure for the second.
 */
#include <gtest/gtest.h>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {
namespace {

class Fruit : public QXObject {
    QX_CLASS(Fruit, QXObject)
};

class Apple : public Fruit {
    QX_CLASS(Apple, Fruit)
};

TEST(QXObjectTest, KindTestAcceptsAncestorsByTypeButOnlyTheOwnClassByName) {
    const auto apple = adopt(Apple::New());
    EXPECT_TRUE(isKindOf<Apple>(apple) && isKindOf<Fruit>(apple) && isKindOf<QXObject>(apple) && isKindOf<Ref>(apple));
    EXPECT_FALSE(apple->isKindOfClassID(apple->classID()));
    // By name, the object's own class and the type name of Ref* match, while the parent class does
    // not.
    EXPECT_TRUE(apple->isKindOfClassName("Apple") && apple->isKindOfClassName(typeid(Ref*).name()));
    EXPECT_FALSE(apple->isKindOfClassName("Fruit"));

    EXPECT_EQ(kindCast<Apple>(adopt(Fruit::New())), nullptr);
    EXPECT_FALSE(isKindOf<Apple>(nullptr));
    EXPECT_FALSE(isRelease(apple));
    EXPECT_TRUE(isRelease(nullptr));
}

// Allocation fails for every object of this class.
class Starved : public QXObject {
    QX_CLASS(Starved, QXObject)

public:
    // When a non-throwing operator new returns null, the new expression yields null and runs no
    // constructor, so the live count must not move.
    static void* operator new(size_t, const std::nothrow_t&) noexcept { return nullptr; }
    static void operator delete(void*) noexcept {}
};

TEST(QXObjectTest, CreationGivesNullWhenMemoryIsExhausted) {
    const size_t objectsBefore = Ref::liveCount();
    EXPECT_EQ(Starved::New(), nullptr);
    EXPECT_EQ(Starved::Create(), nullptr);
    EXPECT_EQ(Ref::liveCount(), objectsBefore);
}

}  // namespace
}  // namespace qorvex
