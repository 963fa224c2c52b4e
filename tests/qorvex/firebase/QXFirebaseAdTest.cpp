/*
 * Tests the ad bridges from both sides. Calls made in C++ are checked by what they add to the
 * journal, while the native methods meant for Java are looked up by name and signature and called
 * directly, with the bridge's address as their handle. Native ad data arrives later, so that test
 * runs frames before it looks.
 */
#include "platform/engine/app/Display.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/firebase/ads/QXFirebaseAd.h"
#include "qorvex/firebase/ads/QXFirebaseAdNative.h"
#include "qorvex/firebase/ads/QXFirebaseAdNativeLayerController.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using QXFirebaseAdTest = support::FrameworkTest;

TEST_F(QXFirebaseAdTest, JavaPullsTheLatestAndroidUnitIdAndTheBannersPosition) {
    auto* ads = QXFirebaseAd::Instance();
    const auto unitId =
        jni::Method::findStatic(ads->javaClassPath(), "nativeGetDefaultAdUnitId", "(I)Ljava/lang/String;");
    ads->setDefaultAdUnitId("first", QXFBAdType::Banner, TargetPlatform::Android);
    ads->setDefaultAdUnitId("second", QXFBAdType::Banner, TargetPlatform::Android);
    ads->setDefaultAdUnitId("ios", QXFBAdType::Interstitial, TargetPlatform::IPhone);
    // The second call for the same type and platform replaced "first". The iPhone id does not
    // reach Java, which gets an empty string for 101.
    EXPECT_EQ(unitId.call<std::string>(100), "second");
    EXPECT_EQ(unitId.call<std::string>(101), "");

    const auto position = jni::Method::findStatic(ads->javaClassPath(), "nativeGetBannerPositionType", "(J)I");
    EXPECT_EQ(position.call<jint>(reinterpret_cast<jlong>(ads)), 11);
    // A zero handle stands for no bridge and answers -1.
    EXPECT_EQ(position.call<jint>(jlong{0}), -1);

    Display::setDpi(326);
    EXPECT_FLOAT_EQ(ads->bannerHeight(), 100);
}

TEST_F(QXFirebaseAdTest, UnknownTypesSendNothing) {
    const auto before = journal();
    QXFirebaseAd::Instance()->show(QXFBAdType{102});
    QXFirebaseAd::Instance()->loadRequest(QXFBAdType{7});
    QXFirebaseAd::Instance()->hide(QXFBAdType::Interstitial);
    EXPECT_EQ(journal(), before);
}

TEST_F(QXFirebaseAdTest, ARefreshBringsTheNativeAdAndBadRepliesLeaveItInPlace) {
    Settings::set("ads.native.headline", Value("점심 \"🍜\""));
    Settings::set("ads.native.images", Value("http://h/a.png http://h/b.png"));
    auto* bridge = QXFirebaseAdNative::Instance();
    bridge->refreshAd();
    ASSERT_TRUE(runUntil([&] { return bridge->getNativeData() != nullptr; }));
    // Holding a reference keeps this ad's address from being reused, so the pointer comparison
    // below proves that the ad was not replaced.
    const RefPtr<QXFBAdNativeData> ad = bridge->getNativeData();
    EXPECT_EQ(ad->getHeadline(), Value("점심 \"🍜\""));
    EXPECT_THAT(ad->getImages(), testing::ElementsAre(Value("http://h/a.png"), Value("http://h/b.png")));

    const auto deliver =
        jni::Method::findStatic(bridge->javaClassPath(), "nativeSetAdNativeData", "(JLjava/lang/String;)V");
    const auto handle = reinterpret_cast<jlong>(bridge);
    // Empty, truncated, without fields, and not an object: each is ignored.
    for (const char* json : {"", "{", "{}", "[1]"}) deliver.call(handle, json);
    deliver.call(handle, nullptr);
    // The JSON is good here, so only the zero handle can stop it.
    deliver.call(jlong{0}, R"({"body": "b"})");
    runFrames();
    EXPECT_EQ(bridge->getNativeData(), ad.get());

    deliver.call(handle, R"({"body": "b"})");
    runFrames();
    EXPECT_EQ(bridge->getNativeData()->getBody(), Value("b"));
    // A reply replaces the whole ad: the headline that it lacks is not carried over.
    EXPECT_TRUE(bridge->getNativeData()->getHeadline().isNone());
}

TEST_F(QXFirebaseAdTest, EachShowOfTheNativeAdScreenReachesJavaAndRetainsIt) {
    const auto screen = makeRef<QXFirebaseAdNativeLayerController>();
    screen->show();
    screen->show();
    EXPECT_EQ(std::ranges::count(journal(), "showNativeAd"), 2);
    // One reference is held by `screen` and one was added by each show. The two releases below
    // give those back, as no Java screen does it here.
    ASSERT_EQ(screen->getReferenceCount(), 3u);
    screen->release();
    screen->release();
}

}  // namespace
}  // namespace qorvex
