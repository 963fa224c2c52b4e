#pragma once

#include <string>
#include <vector>

#include "platform/firebase/database/Query.h"

namespace qorvex {

/// Logs and keeps every child event, as in "added 3". Read them only after it has been removed.
class SampleChildListener : public firebase::database::ChildListener {
public:
    void OnChildAdded(const firebase::database::DataSnapshot& snapshot, const char* previousKey) override;
    void OnChildChanged(const firebase::database::DataSnapshot& snapshot, const char* previousKey) override;
    void OnChildMoved(const firebase::database::DataSnapshot& snapshot, const char* previousKey) override;
    void OnChildRemoved(const firebase::database::DataSnapshot& snapshot) override;
    void OnCancelled(firebase::database::Error error, const char* message) override;

    const std::vector<std::string>& events() const { return events_; }
    int num_events(const std::string& event) const;

private:
    std::vector<std::string> events_;
};

}  // namespace qorvex
