#pragma once

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// One reading of a motion sensor, along the device's three axes.
class QXSensorEvent : public QXObject {
    QX_CLASS(QXSensorEvent, QXObject)

public:
    virtual float getValue0() const { return value0_; }
    virtual void setValue0(float value) { value0_ = value; }
    virtual float getValue1() const { return value1_; }
    virtual void setValue1(float value) { value1_ = value; }
    virtual float getValue2() const { return value2_; }
    virtual void setValue2(float value) { value2_ = value; }

    // A sensor's readings leave these two at 0.
    virtual int getAccuracy() const { return accuracy_; }
    virtual void setAccuracy(int accuracy) { accuracy_ = accuracy; }
    virtual long getTimestamp() const { return timestamp_; }
    virtual void setTimestamp(long timestamp) { timestamp_ = timestamp; }

private:
    float value0_ = 0;
    float value1_ = 0;
    float value2_ = 0;
    int accuracy_ = 0;
    long timestamp_ = 0;
};

}  // namespace qorvex
