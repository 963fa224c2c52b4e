#include "qorvex/firebase/database/SampleValueListener.h"

#include "qorvex/firebase/database/SelfTestLog.h"

namespace qorvex {

void SampleValueListener::OnValueChanged(const firebase::database::DataSnapshot& snapshot) {
    const std::string text = snapshot.value().AsString();
    QX_DEBUG_LOG("  ValueListener.OnValueChanged(%s)", text.c_str());
    QX_QUEUE_LOG_ALERT("  ValueListener.OnValueChanged(%s)", text.c_str());
    lastValue_ = snapshot.value();
    values_.push_back(lastValue_);
}

void SampleValueListener::OnCancelled(firebase::database::Error error, const char* message) {
    QX_DEBUG_LOG("ERROR: SampleValueListener canceled: %d: %s", static_cast<int>(error), message);
}

}  // namespace qorvex
