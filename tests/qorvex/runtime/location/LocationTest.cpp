/*
 * Drives the location picker, the location manager and the map layer, and notes what their
 * callbacks report. The picker is tested both through its on-screen dialog and through the native
 * method that takes a result as JSON. The manager gets its reports from a probe on the Java side.
 * Results are queued for a later frame, so several tests check that nothing is heard before it
 * runs, and weak references show when a layer has been released.
 */
#include "qorvex/foundation/records/QXMapData.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/runtime/java/QXJni.h"
#include "qorvex/runtime/location/QVLocationSelectLayerController.h"
#include "qorvex/runtime/location/QVMapLayerController.h"
#include "qorvex/runtime/location/QXLocationManager.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char probeClass[] = "com/qorvex/testing/DeviceProbe";

std::string describe(const QXLocation* location) {
    return (testing::Message() << location->getLatitude() << " " << location->getLongitude()).GetString();
}

// The fixture is itself the manager's delegate. Every callback appends a line to one list, so the
// tests can compare order as well as content.
class LocationTest : public support::FrameworkTest, public QXLocationManagerDelegate {
protected:
    QVLocationSelectLayerController* showPicker() {
        // Picker failures go through the same method as the manager's, with no manager to pass, so
        // both read as error followed by the code.
        auto* picker = QVLocationSelectLayerController::Create()->init(
            [this](QVLocationSelectLayerController* done) { heard.push_back(describe(done->getLocation())); },
            [this](QXError* error) { locationManagerDidFailWithError(nullptr, error); });
        picker->show();
        return picker;
    }

    void locationManagerDidUpdateToLocation(QXLocationManager*, QXLocation* location, QXLocation*) override {
        heard.push_back("one " + describe(location));
    }

    void locationManagerDidUpdateLocations(QXLocationManager*, const RefVector<QXLocation>& locations) override {
        for (const auto& location : locations) heard.push_back("list " + describe(location));
    }

    void locationManagerDidFailWithError(QXLocationManager*, QXError* error) override {
        heard.push_back("error " + std::to_string(error->code()));
    }

    std::vector<std::string> heard;
};

TEST_F(LocationTest, PickerAsksUntilItHasAPlaceAndThenGoes) {
    const WeakRef picker = showPicker();
    advance(1);
    // 375 is no latitude, so the dialog stays and names the range. Each newline finishes a field.
    type("375\n127\n");
    ASSERT_TRUE(dialog());
    EXPECT_THAT(dialog()->message, HasSubstr("-90 to 90"));
    EXPECT_FALSE(picker.expired());

    // The backspace turns 375 into 37, and .5 makes it 37.5. The 127 typed earlier is still there,
    // so the second newline completes the place.
    type("\b.5\n\n");
    runFrames(2);
    EXPECT_THAT(heard, ElementsAre("37.5 127"));
    EXPECT_TRUE(picker.expired());
}

TEST_F(LocationTest, CancelledPickerGoesWithoutAWord) {
    const WeakRef picker = showPicker();
    advance(1);
    tapText("Cancel");
    runFrames(2);
    // Cancelling calls neither callback, but the picker is still released.
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_TRUE(picker.expired());
}

TEST_F(LocationTest, PickerReadsOneResultInTheNextFrame) {
    const auto answer = jni::Method::findStatic("com/qorvex/location/QXLocationSelectMap", "nativeResultLocation",
                                                "(JLjava/lang/String;)V");
    // Coordinates may be numbers or text, and a longitude that is left out reads as 0. Text that
    // does not parse and a null result both give error 0.
    const struct {
        const char* json;
        const char* outcome;
    } cases[] = {
        {R"({"latitude": 37.5, "longitude": -127.0})", "37.5 -127"},
        {R"({"latitude": "37.5"})", "37.5 0"},
        {"no JSON", "error 0"},
        {nullptr, "error 0"},
    };
    for (const auto& [json, outcome] : cases) {
        heard.clear();
        const auto handle = reinterpret_cast<jlong>(showPicker());
        runFrames();
        // Answers twice before a frame runs, using the picker's address as its handle. Only one
        // outcome may follow.
        for (int repeat = 0; repeat < 2; ++repeat) json ? answer.call(handle, json) : answer.call(handle, nullptr);
        EXPECT_THAT(heard, IsEmpty());
        runFrames();
        EXPECT_THAT(heard, ElementsAre(outcome));
    }
}

TEST_F(LocationTest, WithoutPermissionThePickerAlertsInTheCurrentLanguage) {
    QXJni::staticCall("com/qorvex/platform/QXPermission", "setLocationEnabled", false);
    const WeakRef picker = showPicker();
    // This failure is reported straight away, without a frame, unlike the results that come from
    // Java.
    EXPECT_THAT(heard, ElementsAre("error 0"));
    EXPECT_EQ(dialog()->message, "Could not get location information. (Please check in settings)");
    EXPECT_THAT(dialog()->buttons, ElementsAre("Done"));
    back();
    EXPECT_TRUE(picker.expired());

    setLanguage("ko");
    // Shown without init, so there are no callbacks, and the alert still has to appear, now in
    // Korean.
    QVLocationSelectLayerController::Create()->show();
    EXPECT_THAT(dialog()->message, HasSubstr("위치 정보를 가져올 수 없습니다."));
    EXPECT_THAT(dialog()->buttons, ElementsAre("확인"));
}

TEST_F(LocationTest, ManagerFailsWhereThereIsNoReceiver) {
    const RefPtr manager = QXLocationManager::Create();
    manager->setDelegate(this);
    EXPECT_FALSE(manager->canGetLocation());
    // With no receiver, starting is allowed but leads to an error in a later frame.
    manager->startUpdatingLocation();
    runFrames();
    EXPECT_THAT(heard, ElementsAre("error 1"));
}

TEST_F(LocationTest, ManagerPassesOnWholeReportsWhileItRunsAndLives) {
    const auto feed = [](const char* json) { QXJni::staticCall(probeClass, "feedLocation", json); };
    constexpr char place[] = R"({"latitude": 1.5, "longitude": "2"})";
    // Gives the manager a source of locations, which is why canGetLocation is true here.
    QXJni::staticCall("com/qorvex/LocationBridge", "connectSource");
    auto manager = makeRef<QXLocationManager>();
    manager->setDelegate(this);
    EXPECT_TRUE(manager->canGetLocation());

    manager->startUpdatingLocation();
    // The first three reports lack a longitude, are not an object, or are empty, and are ignored.
    // Only the last one is passed on.
    for (const char* json : {R"({"latitude": 1})", "[]", "", place}) feed(json);
    QXJni::staticCall(probeClass, "feedFailure");
    // Stopping blocks the place fed afterwards but not what was already queued: one place, heard
    // through both delegate methods, and then the failure.
    manager->stopUpdatingLocation();
    feed(place);
    EXPECT_THAT(heard, IsEmpty());
    runFrames();
    EXPECT_THAT(heard, ElementsAre("one 1.5 2", "list 1.5 2", "error 1"));

    heard.clear();
    manager->startUpdatingLocation();
    feed(place);
    // The report is still queued when the manager goes away, so it must be dropped rather than
    // delivered.
    manager.reset();
    runFrames();
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(LocationTest, MapListsItsPointsAndLivesUntilItIsClosed) {
    RefVector<QXMapData> points;
    for (const char* title : {"Home", "학교"}) {
        points.push_back(QXMapData::Create());
        points.back()->setTitle(Value(title));
        points.back()->setSubtitle(Value("near"));
        points.back()->setLatitude(Value(1.5));
        points.back()->setLongitude(Value(-2.25));
    }
    // A weak reference, so that the map depends on being shown to stay alive. It is still there
    // after a second, and closing the dialog releases it.
    const WeakRef map = QVMapLayerController::Create()->init(points, nullptr, nullptr);
    map.lock()->show();
    advance(1);
    // Each point takes three lines, title, subtitle and coordinates, with a blank line between
    // points.
    EXPECT_EQ(dialog()->message, "Home\nnear\n1.5, -2.25\n\n학교\nnear\n1.5, -2.25");
    EXPECT_FALSE(map.expired());
    tapText("Close");
    runFrames();
    EXPECT_TRUE(map.expired());
}

}  // namespace
}  // namespace qorvex
