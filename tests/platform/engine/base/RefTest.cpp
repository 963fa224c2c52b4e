/*
 * Checks the moment at which counted objects die, and what their destructors may do then. A probe
 * runs a function from its destructor, which lets the tests act while the object is half gone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/base/AutoreleasePool.h"
#include "platform/engine/base/LiveHandles.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/WeakRef.h"

namespace engine {
namespace {

struct Probe : Ref {
    ~Probe() override {
        if (onDestroy) onDestroy();
    }

    std::function<void()> onDestroy;
    LiveHandles<Probe>::Entry entry{this};
};

TEST(RefTest, PoolGivesOneReleaseEachAndSurvivesDestructorsThatAutorelease) {
    const size_t before = Ref::liveCount();
    auto* probe = autoreleased(new Probe);
    probe->retain();
    // The pool now owes two releases, one for creation and one for the `retain`. Draining must
    // give both, and must also free the probe that the destructor adds meanwhile.
    probe->autorelease();
    probe->onDestroy = [] { autoreleased(new Probe); };

    AutoreleasePool::drain();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(RefTest, WeakReferencesAndHandlesAreDeadFromTheLastRelease) {
    auto probe = makeRef<Probe>();
    const WeakRef weak(probe);
    const int64_t handle = probe->entry.handle();
    EXPECT_EQ(weak.lock(), probe);
    EXPECT_EQ(LiveHandles<Probe>::find(handle), probe);

    probe->onDestroy = [&, dying = probe.get()] {
        EXPECT_FALSE(weak.lock());
        EXPECT_FALSE(LiveHandles<Probe>::find(handle));
        // Retaining and releasing a dying object must not destroy it a second time.
        const RefPtr heldInDestructor(dying);
    };
    probe.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(LiveHandles<Probe>::find(handle));
}

}  // namespace
}  // namespace engine
