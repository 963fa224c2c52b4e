#pragma once

#include "platform/firebase/App.h"
#include "platform/firebase/Future.h"

namespace firebase {

/// Runs a module's set-up. There is nothing to install first, so the future is complete on return.
class ModuleInitializer {
public:
    using Callback = InitResult (*)(App* app, void* context);

    Future<void> Initialize(App* app, void* context, Callback callback);
    /// Invalid before the first `Initialize`.
    Future<void> InitializeLastResult() const { return lastResult_; }

private:
    Future<void> lastResult_;
};

}  // namespace firebase
