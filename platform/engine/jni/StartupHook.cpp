#include "platform/engine/jni/StartupHook.h"

#include "platform/engine/jni/JavaEnvironment.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* machine, void*) {
    engine::jni::setJavaVM(machine);
    engine::nativeStartupHook(engine::jni::env());
    return JNI_VERSION_10;
}
