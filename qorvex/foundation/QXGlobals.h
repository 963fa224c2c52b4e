#pragma once

#include <jni.h>

#include <thread>

namespace qorvex {

const char* QorvexVersion();

std::thread::id currentThreadId();
/// Records the calling thread as the rendering thread. The app never does, so the event queue always queues.
std::thread::id tagGLThread();
bool isGLThread();

/// Caches the Java ids below, once at launch. An id whose class or method is missing stays null.
extern "C" void globalInit(JNIEnv* env);

extern jmethodID g_mid_Runnable_run;
extern jclass gClass_ImagePicker;
extern jmethodID g_mid_ImagePicker_hasCamera;
extern jmethodID g_mid_ImagePicker_hasFrontCamera;
extern jmethodID g_mid_ImagePicker_pickFromCamera;
/// Left to the image picker.
extern jmethodID g_mid_ImagePicker_pickFromAlbum;

}  // namespace qorvex
