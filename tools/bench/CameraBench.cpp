#include <jni.h>

#include <vector>

#include "platform/engine/jni/JavaEnvironment.h"
#include "platform/engine/jni/JavaRef.h"
#include "tools/bench/Ratio.h"

// The camera's pixel work, as the Java half calls it.
extern "C" {
JNIEXPORT void JNICALL Java_com_qorvex_camera_QXCamera_nativeYUVtoRGB(JNIEnv* env, jclass, jintArray rgb,
                                                                      jbyteArray yuv, jint width, jint height);
JNIEXPORT void JNICALL Java_com_qorvex_camera_QXCamera_nativePack(JNIEnv* env, jclass, jint count, jintArray out,
                                                                  jintArray first, jintArray second, jintArray third);
}

namespace {

using namespace engine;

constexpr jint frameWidth = 640;
constexpr jint frameHeight = 480;
constexpr jint pixelCount = frameWidth * frameHeight;

jni::LocalRef<jintArray> intArray(JNIEnv* env, jint value) {
    jni::LocalRef<jintArray> array(env->NewIntArray(pixelCount));
    const std::vector<jint> values(pixelCount, value);
    env->SetIntArrayRegion(array.get(), 0, pixelCount, values.data());
    return array;
}

// A preview frame after another of its size: its luma and half-size chroma become pixels with shifts and additions
// alone, in the buffer that the frame before left. Packing three planes that are already split is the least work that
// a pixel can take, and the conversion costs about half of it, since packing moves more bytes a pixel in and out.
// The limit leaves room for machines whose copies are cheaper, not for work that grows per pixel.
void convertYuvFrames(benchmark::State& state) {
    bench::driver(drive::Depth::Engine);
    JNIEnv* env = jni::env();
    const jni::LocalRef<jintArray> rgb(env->NewIntArray(pixelCount));
    const jint yuvLength = pixelCount * 3 / 2;
    const jni::LocalRef<jbyteArray> yuv(env->NewByteArray(yuvLength));
    std::vector<jbyte> bytes(static_cast<size_t>(yuvLength));
    for (size_t index = 0; index < bytes.size(); ++index) bytes[index] = static_cast<jbyte>(index * 7);
    env->SetByteArrayRegion(yuv.get(), 0, yuvLength, bytes.data());

    for ([[maybe_unused]] auto iteration : state) {
        Java_com_qorvex_camera_QXCamera_nativeYUVtoRGB(env, nullptr, rgb.get(), yuv.get(), frameWidth, frameHeight);
    }
    state.SetItemsProcessed(state.iterations() * pixelCount);
}

void packPlanes(benchmark::State& state) {
    bench::driver(drive::Depth::Engine);
    JNIEnv* env = jni::env();
    const jni::LocalRef<jintArray> out(env->NewIntArray(pixelCount));
    const auto red = intArray(env, 0x12);
    const auto green = intArray(env, 0x34);
    const auto blue = intArray(env, 0x56);

    for ([[maybe_unused]] auto iteration : state) {
        Java_com_qorvex_camera_QXCamera_nativePack(env, nullptr, pixelCount, out.get(), red.get(), green.get(),
                                                   blue.get());
    }
    state.SetItemsProcessed(state.iterations() * pixelCount);
}

BENCH_RATIO(camera, convertYuvFrames, packPlanes, 1.5);

}  // namespace
