/*
 * Feeds made-up readings through the Java side and checks which sensor delegates hear them. A
 * type's source is connected first, a reading is then fed, and it reaches the delegate only when
 * frames run. The gap between feeding and running is where the tests free or replace sensors.
 */
#include <optional>

#include "platform/engine/jni/JavaMethod.h"
#include "qorvex/runtime/sensors/QXSensor.h"
#include "qorvex/runtime/sensors/QXSensorEvent.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class QXSensorTest : public support::FrameworkTest, public QXSensorDelegate {
protected:
    static void connect(QXSensorType type) {
        jni::Method::findStatic("com/qorvex/QXSensor", "connectSource", "(I)V").call(static_cast<jint>(type));
    }

    // The three values differ, so a mix-up of their order shows: feeding 1 must arrive as 1, 2, 3.
    static void feed(QXSensorType type, float x) {
        jni::Method::findStatic("com/qorvex/testing/DeviceProbe", "feedReading", "(IFFF)V")
            .call(static_cast<jint>(type), x, x + 1, x + 2);
    }

    // The caller must keep the result, since a freed sensor hears nothing more.
    RefPtr<QXSensor> subscribe(QXSensorType type) {
        auto sensor = adopt(QXSensor::New()->init(type));
        sensor->setDelegate(this);
        return sensor;
    }

    void sensorChanged(QXSensor*, QXSensorEvent* event) override {
        values.insert(values.end(), {event->getValue0(), event->getValue1(), event->getValue2()});
    }

    std::vector<float> values;
};

TEST_F(QXSensorTest, HearsItsOwnTypeInTheNextFrame) {
    connect(QXSensorType::Orientation);
    const auto sensor = subscribe(QXSensorType::Orientation);
    // Its type is never connected, so the reading of 7 must leave no 7, 8, 9 in the values.
    const auto absent = subscribe(QXSensorType::Gyroscope);
    const auto unheard = adopt(QXSensor::New()->init(QXSensorType::Orientation));

    feed(QXSensorType::Gyroscope, 7);
    feed(QXSensorType::Orientation, 1);
    EXPECT_THAT(values, IsEmpty());
    runFrames();
    EXPECT_THAT(values, ElementsAre(1, 2, 3));
}

// One sensor unsubscribes before the reading, the other is freed while the reading still waits for
// its frame.
TEST_F(QXSensorTest, HearsNothingOnceUnsubscribedOrFreed) {
    connect(QXSensorType::Accelerometer);
    const auto unsubscribed = subscribe(QXSensorType::Accelerometer);
    unsubscribed->_releaseInternal();
    auto freed = subscribe(QXSensorType::Accelerometer);
    feed(QXSensorType::Accelerometer, 1);
    freed.reset();
    runFrames();
    EXPECT_THAT(values, IsEmpty());
}

TEST_F(QXSensorTest, DoesNotInheritTheReadingsOfAnEarlierSensorAtItsAddress) {
    connect(QXSensorType::Accelerometer);
    // A second emplace destroys the old sensor and builds the new one in the same storage. A
    // waiting reading matched by address alone would reach the new delegate as 1, 2, 3.
    std::optional<QXSensor> place;
    place.emplace().init(QXSensorType::Accelerometer);
    feed(QXSensorType::Accelerometer, 1);
    place.emplace().init(QXSensorType::Gyroscope)->setDelegate(this);
    runFrames();
    EXPECT_THAT(values, IsEmpty());
}

}  // namespace
}  // namespace qorvex
