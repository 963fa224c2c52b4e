#pragma once

#include <atomic>

#include "platform/firebase/database/Query.h"

namespace qorvex {

/// Notes when a place holds the expected value, compared as text, and logs a failure for any other.
class ExpectValueListener : public firebase::database::ValueListener {
public:
    explicit ExpectValueListener(const firebase::Variant& expected) : expected_(expected.AsString()) {}

    void OnValueChanged(const firebase::database::DataSnapshot& snapshot) override;
    void OnCancelled(firebase::database::Error error, const char* message) override;

    /// Any thread may ask.
    bool hasReceivedValue() const { return hasReceivedValue_; }

private:
    firebase::Variant expected_;
    std::atomic<bool> hasReceivedValue_ = false;
};

}  // namespace qorvex
