#pragma once

#include <jni.h>

namespace engine {

/// The app defines this, to make its application delegate. It runs once, on the thread that loads the library.
void nativeStartupHook(JNIEnv* env);

}  // namespace engine
