#pragma once

#include <jni.h>

/// What stands in for the Firebase SDK: the same operations, served by `LocalBackend` with no network.
namespace firebase {

enum class InitResult { Success = 0, Failed = 1 };

/// The one app of the process, which is never freed.
class App {
public:
    /// It needs no configuration, touches no file and always succeeds.
    static App* Create(JNIEnv* env, jobject activity);

private:
    App() = default;
};

}  // namespace firebase
