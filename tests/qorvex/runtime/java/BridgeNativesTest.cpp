/*
 * Calls the native methods behind the Java classes as Java would, mostly from a second thread, and
 * checks what reaches the C++ side. Notifications and keys cross to the rendering thread and show
 * up once a frame has run, whereas user defaults and the sender id answer directly. Inbox records
 * the notifications posted under one name.
 */
#include <thread>

#include "platform/engine/base/RenderingThread.h"
#include "platform/engine/storage/UserDefault.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/runtime/device/QXAndroid.h"
#include "qorvex/runtime/events/QXKeyEvent.h"
#include "qorvex/runtime/java/QXJni.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "qorvex/screens/QVLayerController.h"
#include "qorvex/ui/QVLayer.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using BridgeNativesTest = support::FrameworkTest;
using testing::ElementsAre;
using Texts = std::vector<std::string>;

// Joins before returning, so the calls have finished by the next line and only their queued
// effects are still to come.
void onAnotherThread(const std::function<void()>& work) {
    std::thread(work).join();
}

// Observes one name for as long as it lives. The destructor unregisters it, since the notification
// centre would otherwise keep an observer that no longer exists.
class Inbox : public QXObject {
public:
    explicit Inbox(const std::string& name) { QXNotificationCenter::Instance()->addObserver(this, &Inbox::add, name); }
    ~Inbox() override { QXNotificationCenter::Instance()->removeAllObservers(this); }

    ValueVector values;

private:
    void add(Ref* object) {
        // The senders run on another thread, so this shows that delivery has changed threads.
        EXPECT_TRUE(isRenderingThread());
        values.push_back(kindCast<QXValue>(object)->asValue());
    }
};

TEST_F(BridgeNativesTest, NotificationsArriveAtTheEndOfTheFrame) {
    const Inbox inbox("n");
    onAnotherThread([] {
        const auto send = jni::Method::findStatic("com/qorvex/QXJni", "nativeSendObserver",
                                                  "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V");
        const auto strings = [](const Texts& texts) { return jni::toJavaStrings(texts); };
        send.call("n", strings({"a", "b", "a"}), strings({"0", "🎲", "1"}));
        send.call("n", strings({"a", "b"}), strings({"1"}));
        send.call("n", nullptr, nullptr);
        send.call(nullptr, strings({}), strings({}));
        send.call("n", strings({}), strings({}));
    });
    EXPECT_THAT(inbox.values, testing::IsEmpty());
    runFrames();
    // Two of the five sends arrive. In the first, the repeated key a keeps its later value, 1.
    // Unequal lengths, null arrays and a null name add nothing, while two empty arrays still give
    // an empty map.
    EXPECT_THAT(inbox.values, ElementsAre(Value(ValueMap{{"a", Value("1")}, {"b", Value("🎲")}}), Value(ValueMap{})));
}

TEST_F(BridgeNativesTest, PushTokenIsPostedOnce) {
    const Inbox inbox(QVApplicationDidRegisterForRemoteNotificationsWithDeviceTokenNotificationKey);
    onAnotherThread([] {
        const auto report = jni::Method::findStatic(
            bridgeClass, "nativeDidRegisterForRemoteNotificationsWithDeviceToken", "(Ljava/lang/String;)V");
        report.call(nullptr);
        report.call("token");
    });
    // Two frames, so that a token posted a second time would be seen. The null token posts
    // nothing.
    runFrames(2);
    EXPECT_THAT(inbox.values, ElementsAre(Value("token")));
}

TEST_F(BridgeNativesTest, JavaSharesTheUserDefaultsAndTheSenderId) {
    QXAndroid::Instance()->setGCMSenderID("42");
    onAnotherThread([] {
        const auto set = jni::Method::findStatic(bridgeClass, "nativeSetUserDefaultString",
                                                 "(Ljava/lang/String;Ljava/lang/String;)V");
        const auto get = jni::Method::findStatic(bridgeClass, "nativeGetUserDefaultString",
                                                 "(Ljava/lang/String;)Ljava/lang/String;");
        // The value comes first and the key second. The two calls with a null that follow must not
        // disturb what is stored.
        set.call("value 🎲", "key");
        set.call(nullptr, "key");
        set.call("value", nullptr);
        EXPECT_EQ(get.call<std::string>("key"), "value 🎲");
        // An unknown key gives a string object, but a null key gives null.
        EXPECT_TRUE(get.call<jni::LocalRef<>>("never set").get());
        EXPECT_FALSE(get.call<jni::LocalRef<>>(nullptr).get());
        EXPECT_EQ(QXJni::stringStaticCall(bridgeClass, "nativeGetGCMSenderID"), "42");
    });
    // Reloads first, so that the value has to come from storage and not just from memory.
    UserDefault::getInstance()->reload();
    EXPECT_EQ(QXUserDefaults::Instance()->stringForKey("key"), "value 🎲");
}

TEST_F(BridgeNativesTest, KeyGoesToASceneChildThatIsItselfAController) {
    // Is both a layer and a controller, and lives on the stack, so it has to leave the scene
    // before this test returns.
    struct KeyedLayer : QVLayer, QVLayerController {
        bool dispatchKeyEvent(QXKeyEvent* event) override {
            keys.emplace_back(event->getKeyCode(), event->getAction());
            return true;
        }
        std::vector<std::pair<QXKeyCode, QXKeyEventAction>> keys;
    } layer;
    const auto releaseBack = [&] {
        onAnotherThread([] { QXJni::callStaticVoidMethod(jni::activityClass, "dispatchKeyEvent", 4, 1); });
        runFrames();
    };

    // The layer is not in the scene yet, so this key must not reach it. Only the second release is
    // recorded.
    releaseBack();
    show(&layer);
    releaseBack();
    layer.removeFromParent();
    EXPECT_THAT(layer.keys, ElementsAre(testing::Pair(QXKeyCode::Back, QXKeyEventAction::Up)));
}

}  // namespace
}  // namespace qorvex
