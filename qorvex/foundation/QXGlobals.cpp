#include "qorvex/foundation/QXGlobals.h"

#include <atomic>

#include "platform/engine/jni/JavaMethod.h"

namespace qorvex {
namespace {

constexpr char imagePickerClass[] = "com/qorvex/image/ImagePicker";

std::atomic<std::thread::id> renderingThread;

}  // namespace

jmethodID g_mid_Runnable_run = nullptr;
jclass gClass_ImagePicker = nullptr;
jmethodID g_mid_ImagePicker_hasCamera = nullptr;
jmethodID g_mid_ImagePicker_hasFrontCamera = nullptr;
jmethodID g_mid_ImagePicker_pickFromCamera = nullptr;
jmethodID g_mid_ImagePicker_pickFromAlbum = nullptr;

const char* QorvexVersion() {
    return "qorvex 3.17";
}

std::thread::id currentThreadId() {
    return std::this_thread::get_id();
}

std::thread::id tagGLThread() {
    return renderingThread = currentThreadId();
}

bool isGLThread() {
    return renderingThread.load() == currentThreadId();
}

void globalInit(JNIEnv* env) {
    using engine::jni::Method;
    if (!env) return;

    g_mid_Runnable_run = Method::find("java/lang/Runnable", "run", "()V").id();

    gClass_ImagePicker = engine::jni::findClass(imagePickerClass);
    if (!gClass_ImagePicker) return;
    g_mid_ImagePicker_hasCamera = Method::findStatic(imagePickerClass, "hasCamera", "()Z").id();
    g_mid_ImagePicker_hasFrontCamera = Method::findStatic(imagePickerClass, "hasFrontCamera", "()Z").id();
    g_mid_ImagePicker_pickFromCamera = Method::findStatic(imagePickerClass, "pickFromCamera", "(JJIIZZ)V").id();
}

}  // namespace qorvex
