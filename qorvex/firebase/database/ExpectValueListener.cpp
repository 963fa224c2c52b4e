#include "qorvex/firebase/database/ExpectValueListener.h"

#include "qorvex/firebase/database/SelfTestLog.h"

namespace qorvex {

void ExpectValueListener::OnValueChanged(const firebase::database::DataSnapshot& snapshot) {
    const std::string text = snapshot.value().AsString();
    if (expected_ != text) {
        QX_DEBUG_LOG("FAILURE: ExpectValueListener did not receive the expected result.");
        return;
    }
    hasReceivedValue_ = true;
    QX_QUEUE_LOG_ALERT("OnValueChanged snapshot.value().AsString() : %s", text.c_str());
}

void ExpectValueListener::OnCancelled(firebase::database::Error error, const char* message) {
    QX_DEBUG_LOG("ERROR: ExpectValueListener canceled: %d: %s", static_cast<int>(error), message);
}

}  // namespace qorvex
