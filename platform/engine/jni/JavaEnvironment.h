#pragma once

#include <jni.h>

#include <string_view>

namespace engine::jni {

/// The engine's own Java classes.
inline constexpr char activityClass[] = "com/qorvex/host/MainActivity";
inline constexpr char surfaceViewClass[] = "com/qorvex/host/SurfaceView";

/// The calling thread's environment. The thread is attached when it has none, and detached when it ends.
/// Null until there is a JVM.
JNIEnv* env();

void setJavaVM(JavaVM* machine);

/// The app's class of that name, written with slashes, dots or both. The reference is global and stays valid for good.
/// Null, with a log line and no pending exception, when there is none.
jclass findClass(std::string_view name);

/// Logs and clears the pending Java exception. True when there was one.
bool clearException(std::string_view context);

}  // namespace engine::jni
