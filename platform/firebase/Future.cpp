/*
 * Reads a shared outcome without blocking, except in Wait, which blocks up to its limit.
 */
#include "platform/firebase/Future.h"

namespace firebase {

FutureStatus FutureBase::status() const {
    if (!outcome_.valid()) return FutureStatus::Invalid;
    // A wait of zero only polls.
    const bool isReady = outcome_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    return isReady ? FutureStatus::Complete : FutureStatus::Pending;
}

int FutureBase::error() const {
    return outcome() ? outcome()->error : -1;
}

std::string FutureBase::error_message() const {
    return outcome() ? outcome()->message : "";
}

void FutureBase::Wait(std::chrono::milliseconds limit) const {
    if (outcome_.valid()) outcome_.wait_for(limit);
}

const FutureBase::Outcome* FutureBase::outcome() const {
    // Once complete, get returns at once, and the pointer leads into state that the future's
    // copies share.
    return status() == FutureStatus::Complete ? &outcome_.get() : nullptr;
}

}  // namespace firebase
