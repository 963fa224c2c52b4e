/*
 * Checks which observers a post reaches and which object each of them is handed. The tests share
 * one center, so an observer takes its own registrations out on destruction; otherwise a later
 * test's post of the same name could reach a dead object. Script observers go through the
 * registry, which finds a handler number by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "qorvex/runtime/notifications/QXNotificationRegistry.h"

namespace qorvex {
namespace {

using testing::ElementsAre;

QXNotificationCenter& center() {
    return *QXNotificationCenter::Instance();
}

class Observer : public QXObject {
public:
    explicit Observer(std::function<void(Ref*)> reaction, Ref* sender = nullptr) : reaction_(std::move(reaction)) {
        observe(sender);
    }
    ~Observer() override { center().removeAllObservers(this); }

    void observe(Ref* sender) { center().addObserver(this, &Observer::notified, "news", sender); }

private:
    void notified(Ref* object) { reaction_(object); }

    std::function<void(Ref*)> reaction_;
};

// A post without a sender still reaches the filtered observer, which is handed the sender it
// registered for; the unfiltered one gets null.
TEST(QXNotificationCenterTest, SenderFiltersPostsAndStandsInForNone) {
    QXObject sender;
    QXObject stranger;
    std::vector<Ref*> filtered;
    std::vector<Ref*> all;
    const Observer choosy([&](Ref* object) { filtered.push_back(object); }, &sender);
    const Observer open([&](Ref* object) { all.push_back(object); });

    center().postNotification("news", &sender);
    center().postNotification("news", &stranger);
    center().postNotification("news");
    center().postNotification("other news", &sender);
    EXPECT_THAT(filtered, ElementsAre(&sender, &sender));
    EXPECT_THAT(all, ElementsAre(&sender, &stranger, nullptr));
}

// Registering twice for the same sender adds nothing, so the first post yields first and second
// once each. Removing by name drops just one registration, the one for first, which leaves exactly
// one for removeAllObservers to count.
TEST(QXNotificationCenterTest, RegistrationsDifferOnlyBySender) {
    QXObject first;
    QXObject second;
    std::vector<Ref*> received;
    Observer observer([&](Ref* object) { received.push_back(object); }, &first);
    observer.observe(&first);
    observer.observe(&second);
    center().postNotification("news");
    center().removeObserver(&observer, "news");
    center().postNotification("news");
    EXPECT_THAT(received, ElementsAre(&first, &second, &second));
    EXPECT_EQ(center().removeAllObservers(&observer), 1u);
    EXPECT_EQ(center().removeAllObservers(&observer), 0u);
}

TEST(QXNotificationCenterTest, PostSkipsObserversThatAreDestroyedOrAddedMeanwhile) {
    std::string calls;
    const auto makeObserver = [&](char name) { return makeRef<Observer>([&calls, name](Ref*) { calls += name; }); };
    RefPtr<Observer> destroyed, removedThenDestroyed, removed, added;
    // Declared after the pointers that its reaction changes, so it is destroyed before them.
    const Observer meddler([&](Ref*) {
        destroyed.reset();
        center().removeObserver(removedThenDestroyed, "news");
        removedThenDestroyed.reset();
        center().removeObserver(removed, "news");
        added = makeObserver('a');
    });
    // These register after the meddler, so it acts before their turn comes. Only 'r' is called:
    // removal alone does not stop a post already under way, destruction does, and 'a' joined too
    // late.
    destroyed = makeObserver('d');
    removedThenDestroyed = makeObserver('x');
    removed = makeObserver('r');

    center().postNotification("news");
    EXPECT_EQ(calls, "r");
}

// The handler number 7 can be looked up while the registration lasts; afterwards the lookup gives
// 0.
TEST(QXNotificationCenterTest, ScriptObserverIsFoundButNeverCalled) {
    QXObject script;
    auto* registry = QXNotificationRegistry::getInstance();
    registry->registerScriptObserver(&script, 7, "news");
    registry->postNotification("news");
    EXPECT_EQ(registry->getObserverHandlerByName("news"), 7);
    registry->unregisterScriptObserver(&script, "news");
    EXPECT_EQ(registry->getObserverHandlerByName("news"), 0);
}

}  // namespace
}  // namespace qorvex
