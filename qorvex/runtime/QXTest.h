#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// Named values that can be read only while test mode is on.
class QXTest : public QXObject {
    QX_CLASS(QXTest, QXObject)

public:
    /// Every call with true runs `onTest`.
    void prepareTest(bool isTest);
    bool isTest() const { return isTest_; }

    /// Stored whatever the mode.
    void setTest(const std::string& name, Value value);
    Value getTest(const std::string& name);

    /// Where a subclass sets its values.
    virtual void onTest() {}

private:
    bool isTest_ = false;
    ValueMap values_;
};

}  // namespace qorvex
