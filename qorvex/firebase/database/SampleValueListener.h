#pragma once

#include <vector>

#include "platform/firebase/database/Query.h"

namespace qorvex {

/// Logs and keeps every value that it hears. Read them only after it has been removed.
class SampleValueListener : public firebase::database::ValueListener {
public:
    void OnValueChanged(const firebase::database::DataSnapshot& snapshot) override;
    void OnCancelled(firebase::database::Error error, const char* message) override;

    const firebase::Variant& lastValue() const { return lastValue_; }
    const std::vector<firebase::Variant>& values() const { return values_; }

private:
    firebase::Variant lastValue_;
    std::vector<firebase::Variant> values_;
};

}  // namespace qorvex
