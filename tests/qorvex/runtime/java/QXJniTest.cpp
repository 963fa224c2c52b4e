/*
 * Sends calls through the JNI helper to a Java probe class and compares the journal the probe
 * keeps, or the values it returns, with what was passed. The choice of C++ overload decides which
 * Java signature is looked up, so most cases differ only in argument types. The rest covers failed
 * lookups, the lifetime of converted strings, intents and notification observers.
 */
#include <thread>

#include "platform/engine/base/MissingName.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/runtime/java/QXJni.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "tests/support/EngineTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;

constexpr char probe[] = "com/qorvex/testing/CallProbe";

using QXJniTest = support::EngineTest;

TEST_F(QXJniTest, EachOverloadReachesTheJavaMethodOfItsSignature) {
    const jni::GlobalRef object = jni::toJavaString("o");
    auto* dictionary = QXDictionary::Create();
    dictionary->setObject("k", QXString::create("v"));

    QXJni::staticCall(probe, "take");
    QXJni::staticCall(probe, "take", true);
    // A literal converts to bool more readily than to a string class, so it needs an overload that
    // takes it as text.
    QXJni::staticCall(probe, "take", "literal 😀");
    QXJni::staticCall(probe, "take", object);
    QXJni::staticCall(probe, "take", nullptr, dictionary);
    // The cast picks the dictionary overload, which a bare nullptr would not settle. A null
    // dictionary arrives as empty text.
    QXJni::staticCall(probe, "take", object, static_cast<QXDictionary*>(nullptr));
    QXJni::staticCall(probe, "take", object, "a");
    QXJni::staticCall(probe, "take", object, "a", "b");
    QXJni::staticCall(probe, "take", "a", "b", "c");
    QXJni::staticCall(probe, "take", JavaStringMap{{"가", "😀"}, {"b", ""}});
    QXJni::staticCall(probe, "take", object, JavaStringMap{});
    QXJni::callStaticVoidMethod(probe, "take");
    // 1 << 40 is 1099511627776, which would be lost if the argument were passed as a 32-bit int.
    QXJni::callStaticVoidMethod(probe, "take", 1, int64_t{1} << 40, 0.5f, 0.25, "e");
    QXObject* native = QXObject::Create();
    // A native object crosses as its address in a 64-bit integer, so the journal shows the same
    // number that is computed below.
    QXJni::callStaticVoidMethod(probe, "take", 2, native, 0.5f, 0.25, std::string("f"));
    QXJni::callStaticVoidMethod(probe, "take", JavaStringMap{{"a", "b"}});
    const std::string address = std::to_string(reinterpret_cast<intptr_t>(native));

    EXPECT_THAT(journal(),
                ElementsAre("none", "flag true", "text literal 😀", "object o", R"(object+text null {"k":"v"})",
                            "object+text o ", "object+text o a", "object+texts o a b", "texts a b c", "map {b=, 가=😀}",
                            "object+map o {}", "none", "mixed 1 1099511627776 0.5 0.25 e",
                            "mixed 2 " + address + " 0.5 0.25 f", "map {a=b}"));
    // No converted string may still be held once the calls have returned.
    EXPECT_EQ(QXJni::intStaticCell(probe, "survivors"), 0);
}

TEST_F(QXJniTest, ResultsComeBack) {
    const jni::GlobalRef object = QXJni::clientStringFromStdString(QXJni::getJNIEnv(), "😀");
    EXPECT_EQ(QXJni::stringStaticCall(probe, "text"), "");
    EXPECT_EQ(QXJni::stringStaticCall(probe, "text", object), "<😀>");
    EXPECT_EQ(QXJni::stringStaticCall(probe, "text", object, "a"), "😀/a");
    EXPECT_EQ(QXJni::stringStaticCall(probe, "text", "a", "b"), "a+b");
    EXPECT_EQ(QXJni::intStaticCell(probe, "number"), 23);
    // 0.25 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(QXJni::floatStaticCell(probe, "fraction"), 0.25f);
    EXPECT_TRUE(QXJni::boolStaticCall(probe, "answer"));
    EXPECT_TRUE(QXJni::boolStaticCall(probe, "answer", object));
    EXPECT_FALSE(QXJni::boolStaticCall(probe, "answer", "no"));
    // A null dictionary becomes an empty Java table, not a null reference.
    EXPECT_TRUE(jni::Method::find("java/util/Hashtable", "isEmpty", "()Z").callOn<bool>(createJavaMapObject(nullptr)));

    QXObject* native = QXObject::Create();
    const std::string address = std::to_string(reinterpret_cast<intptr_t>(native));
    // Forwards its arguments unchanged so that they choose the overload, then reads the returned
    // object as a string that begins with the native address, if one was passed.
    const auto created = [](const auto&... args) {
        return jni::toString(static_cast<jstring>(QXJni::internalStaticCall(probe, "create", args...).get()));
    };
    EXPECT_EQ(created(native), address);
    EXPECT_EQ(created(native, QXDictionary::Create()), address + " ");
    EXPECT_EQ(created(native, "a"), address + " a");
    EXPECT_EQ(created(native, "a", "b"), address + " a b");
    EXPECT_EQ(created("a", "b"), "a b");
}

TEST_F(QXJniTest, AMissingClassGivesDefaultsAndLeavesNothingPending) {
    // Declares the failed lookups as expected while it is in scope. Each call has to return its
    // type's default: empty text, false, zero or a null reference.
    ExpectedMisses misses;
    const std::string missing = "com/qorvex/Missing";
    QXJni::classLoader(missing);
    QXJni::staticCall(missing, "take", JavaStringMap{{"a", "b"}});
    QXJni::callStaticVoidMethod(missing, "take");
    EXPECT_EQ(QXJni::stringStaticCall(missing, "text"), "");
    EXPECT_FALSE(QXJni::boolStaticCall(missing, "answer"));
    EXPECT_FALSE(QXJni::internalStaticCall(missing, "create", "a", "b"));
    EXPECT_FALSE(QXJni::newIntent(missing.c_str()));
    EXPECT_EQ(QXJni::intStaticCell(probe, "fail"), 0);
    // This call would go wrong if an earlier failure had left a Java exception pending. It also
    // shows that dots and slashes may be mixed in a class name.
    EXPECT_EQ(QXJni::intStaticCell("com.qorvex.testing/CallProbe", "number"), 23);
}

TEST_F(QXJniTest, ConvertedStringsLastUntilTheyAreDeleted) {
    const auto take = jni::Method::findStatic(probe, "take", "(Ljava/lang/String;)V");
    take.call(QXJni::convert(take, "😀"));
    // A lone 0xff byte is not valid UTF-8, and the text arrives empty, as it does for a null
    // pointer.
    take.call(QXJni::convert(take, "bad\xff"));
    take.call(QXJni::convert(take, static_cast<const char*>(nullptr)));
    EXPECT_THAT(journal(), ElementsAre("text 😀", "text ", "text "));

    QXJni::deleteLocalRefs(nullptr);
    // Local references belong to the thread that made them, so neither the null environment nor
    // another thread may release these three. This thread's own call does, and repeating it has to
    // do no harm.
    std::thread([] { QXJni::deleteLocalRefs(QXJni::getJNIEnv()); }).join();
    EXPECT_EQ(QXJni::intStaticCell(probe, "survivors"), 3);
    QXJni::deleteLocalRefs(QXJni::getJNIEnv());
    QXJni::deleteLocalRefs(QXJni::getJNIEnv());
    EXPECT_EQ(QXJni::intStaticCell(probe, "survivors"), 0);
}

TEST_F(QXJniTest, IntentsCarryTheirDataAndExtras) {
    const auto broadcast = QXJni::newIntent("com.qorvex.QorvexBridge");
    QXJni::putBooleanExtra(broadcast, "z", true);
    // A Java byte is signed, so 255 reads back as -1.
    QXJni::putByteExtra(broadcast, "b", 255);
    QXJni::putCharExtra(broadcast, "c", u'가');
    QXJni::putShortExtra(broadcast, "s", -2);
    QXJni::putIntExtra(broadcast, "i", 3);
    QXJni::putLongExtra(broadcast, "j", 5'000'000'000);
    QXJni::putFloatExtra(broadcast, "f", 0.5f);
    QXJni::putDoubleExtra(broadcast, "d", 0.25);
    QXJni::putStringExtra(broadcast, "t", "😀");
    // The nested intent has an action but no class, and the journal shows it by that action.
    QXJni::putParcelableExtra(broadcast, "p", QXJni::newIntentByAction("inner"));
    QXJni::sendBroadcast(broadcast);
    EXPECT_THAT(journal(), ElementsAre("sendBroadcast com.qorvex.QorvexBridge "
                                       "{z=true, b=-1, c=가, s=-2, i=3, j=5000000000, f=0.5, d=0.25, t=😀, p=inner}"));

    const auto view = QXJni::newIntentByAction("android.intent.action.VIEW");
    QXJni::setIntentUri(view, "https://example.com/a");
    QXJni::startActivity(view);
    EXPECT_THAT(opened(), ElementsAre("https://example.com/a"));
}

TEST_F(QXJniTest, ObserversHearNotificationsUntilTheyAreRemoved) {
    struct Observer : QXObject {
        void notified(Ref*) { ++count; }
        int count = 0;
    } observer;

    // The cast turns a pointer to a member of the derived type into the general selector type, so
    // the observer passed with it has to be of that derived type.
    QXJni::addObserver(&observer, static_cast<QXJni::Selector>(&Observer::notified), "name");
    QXNotificationCenter::Instance()->postNotification("name", nullptr);
    QXJni::removeAllObservers(&observer);
    // Posted after the removal, so the count stays at 1.
    QXNotificationCenter::Instance()->postNotification("name", nullptr);
    EXPECT_EQ(observer.count, 1);
}

}  // namespace
}  // namespace qorvex
