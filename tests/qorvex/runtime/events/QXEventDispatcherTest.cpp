/*
 * Hands work to the event dispatcher, from the test's own thread and from others, and runs frames
 * to see when and where it executes. Posted work waits in a queue that a frame drains on the
 * rendering thread. Some tests use the shared dispatcher, one builds its own to watch what it
 * releases, and the last goes through the Android queue with Java runnables.
 */
#include <thread>

#include "platform/engine/base/RenderingThread.h"
#include "platform/engine/jni/JavaMethod.h"
#include "qorvex/foundation/QXGlobals.h"
#include "qorvex/foundation/QXRunnable.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "qorvex/runtime/events/QXEventDispatcher_android.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using QXEventDispatcherTest = support::FrameworkTest;

// Uses no fixture, so the framework has not been launched. The work is dropped, not kept for a
// later drain.
TEST(QXEventDispatcherBeforeLaunchTest, DropsWhatIsPosted) {
    bool ran = false;
    QXEventDispatcher::post([&] { ran = true; });
    QXEventDispatcher::Instance()->processEventsLocked();
    EXPECT_FALSE(ran);
}

TEST_F(QXEventDispatcherTest, EachThreadsWorkRunsInOrderOnTheRenderingThread) {
    constexpr int postsPerThread = 2000;
    // One counter for each posting thread. The posted work alone changes them and the fault count,
    // on a single thread, so they need no lock.
    std::array<int, 4> next{};
    int faults = 0;
    std::vector<std::jthread> posters;
    posters.reserve(next.size());
    for (int& expected : next) {
        posters.emplace_back([&] {
            for (int number = 0; number < postsPerThread; ++number) {
                // Counts a fault if work arrives out of its thread's order or off the rendering
                // thread. The number is copied because the loop moves on before the work runs.
                QXEventDispatcher::post([&, number] { faults += number != expected++ || !isRenderingThread(); });
            }
        });
    }
    EXPECT_TRUE(runUntil([&] { return std::ranges::count(next, postsPerThread) == std::ssize(next); }));
    EXPECT_EQ(faults, 0);
}

TEST_F(QXEventDispatcherTest, WorkPostedDuringADrainWaitsForTheNextFrame) {
    int step = 0;
    QXEventDispatcher::post([&] {
        step = 1;
        QXEventDispatcher::post([&] { step = 2; });
    });
    runFrames();
    EXPECT_EQ(step, 1);
    runFrames();
    EXPECT_EQ(step, 2);
}

TEST_F(QXEventDispatcherTest, QueueGivesUpWhatItWasHanded) {
    auto queue = makeRef<QXEventDispatcher>();
    // Both objects are handed over with the reference New gives them. The weak references show
    // whether the queue releases it, after a drain or, for work that never ran, when the queue is
    // destroyed.
    auto* object = QXObject::New();
    auto* runnable = QXRunnable::New();
    const WeakRef drained(object);
    const WeakRef neverRun(runnable);

    queue->queueEventLocked(QXEventType::Object, object);
    queue->queueRunnableLocked(nullptr);
    queue->processEventsLocked();
    EXPECT_TRUE(drained.expired());

    queue->queueRunnableLocked(runnable);
    queue.reset();
    EXPECT_TRUE(neverRun.expired());
}

TEST_F(QXEventDispatcherTest, JavaRunnableIsQueuedExceptOnTheTaggedThread) {
    constexpr char taskClass[] = "java/util/concurrent/FutureTask";
    const auto makeTask = [&] {
        // The task wraps a thread object that does nothing, so isDone turns true simply because
        // the task was run.
        const auto idle = jni::Method::find("java/lang/Thread", "<init>", "()V").construct();
        return jni::Method::find(taskClass, "<init>", "(Ljava/lang/Runnable;Ljava/lang/Object;)V")
            .construct(idle, nullptr);
    };
    const auto isDone = jni::Method::find(taskClass, "isDone", "()Z");
    auto* queue = static_cast<QXEventDispatcher_android*>(QXEventDispatcher::Instance());

    const auto queued = makeTask();
    queue->queueRunnableLocked(queued);
    EXPECT_FALSE(isDone.callOn<bool>(queued));
    runFrames();
    EXPECT_TRUE(isDone.callOn<bool>(queued));

    // Once this thread is tagged, a runnable runs inside the call itself, with no frame in
    // between.
    tagGLThread();
    const auto immediate = makeTask();
    queue->queueRunnableLocked(immediate);
    EXPECT_TRUE(isDone.callOn<bool>(immediate));
}

}  // namespace
}  // namespace qorvex
