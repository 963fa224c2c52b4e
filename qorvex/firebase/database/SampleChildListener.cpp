#include "qorvex/firebase/database/SampleChildListener.h"

#include <algorithm>

#include "qorvex/runtime/QXDebug.h"

namespace qorvex {

using firebase::database::DataSnapshot;

void SampleChildListener::OnChildAdded(const DataSnapshot& snapshot, const char* /*previousKey*/) {
    QX_DEBUG_LOG("  ChildListener.OnChildAdded(%s)", snapshot.key().c_str());
    events_.push_back("added " + snapshot.key());
}

void SampleChildListener::OnChildChanged(const DataSnapshot& snapshot, const char* /*previousKey*/) {
    QX_DEBUG_LOG("  ChildListener.OnChildChanged(%s)", snapshot.key().c_str());
    events_.push_back("changed " + snapshot.key());
}

void SampleChildListener::OnChildMoved(const DataSnapshot& snapshot, const char* /*previousKey*/) {
    QX_DEBUG_LOG("  ChildListener.OnChildMoved(%s)", snapshot.key().c_str());
    events_.push_back("moved " + snapshot.key());
}

void SampleChildListener::OnChildRemoved(const DataSnapshot& snapshot) {
    QX_DEBUG_LOG("  ChildListener.OnChildRemoved(%s)", snapshot.key().c_str());
    events_.push_back("removed " + snapshot.key());
}

void SampleChildListener::OnCancelled(firebase::database::Error error, const char* message) {
    QX_DEBUG_LOG("ERROR: SampleChildListener canceled: %d: %s", static_cast<int>(error), message);
}

int SampleChildListener::num_events(const std::string& event) const {
    return static_cast<int>(std::ranges::count(events_, event));
}

}  // namespace qorvex
