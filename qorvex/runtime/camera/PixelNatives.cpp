// The per-frame pixel work of the Java camera. Each runs on the calling thread, and does nothing when an array is
// missing or too short.

#include <jni.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace qorvex {
namespace {

constexpr uint32_t opaque = 0xFF000000;

enum class Access : jint { Read = JNI_ABORT, Write = 0 };

/// The elements of a Java array of bytes or ints, for as long as this lives.
template <class Array>
class Elements {
    static constexpr bool holdsBytes = std::is_same_v<Array, jbyteArray>;
    using Element = std::conditional_t<holdsBytes, jbyte, jint>;

public:
    /// Stays empty unless the array has at least `count` elements.
    Elements(JNIEnv* env, Array array, int64_t count, Access access) : env_(env), array_(array), access_(access) {
        if (!array || env->GetArrayLength(array) < count) return;
        if constexpr (holdsBytes) {
            elements_ = env->GetByteArrayElements(array, nullptr);
        } else {
            elements_ = env->GetIntArrayElements(array, nullptr);
        }
    }

    ~Elements() {
        if (!elements_) return;
        if constexpr (holdsBytes) {
            env_->ReleaseByteArrayElements(array_, elements_, static_cast<jint>(access_));
        } else {
            env_->ReleaseIntArrayElements(array_, elements_, static_cast<jint>(access_));
        }
    }

    Elements(const Elements&) = delete;
    Elements& operator=(const Elements&) = delete;

    operator Element*() const { return elements_; }

private:
    JNIEnv* env_;
    Array array_;
    Access access_;
    Element* elements_ = nullptr;
};

// These two read the upper half of the range one too low, and the pictures' exact colours depend on it.
int luma(jbyte byte) {
    return byte < 0 ? byte + 255 : byte;
}

int chroma(jbyte byte) {
    return byte < 0 ? byte + 127 : byte - 128;
}

jint packPixel(uint32_t high, uint32_t middle, uint32_t low) {
    return static_cast<jint>(opaque | high << 16 | middle << 8 | low);
}

jint colorPixel(int y, int cb, int cr) {
    const int red = y + cr + (cr >> 2) + (cr >> 3) + (cr >> 5);
    const int green = y - (cb >> 2) + (cb >> 4) + (cb >> 5) - (cr >> 1) + (cr >> 3) + (cr >> 4) + (cr >> 5);
    const int blue = y + cb + (cb >> 1) + (cb >> 2) + (cb >> 6);
    return packPixel(std::clamp(blue, 0, 255), std::clamp(green, 0, 255), std::clamp(red, 0, 255));
}

/// The luma plane, and then a row of chroma pairs for every two rows. An odd last row or column needs a whole pair.
int64_t yuvLength(int64_t width, int64_t height) {
    return width * height + (height - 1) / 2 * width + (width + 1) / 2 * 2;
}

void convertFrame(const jbyte* yuv, int64_t width, int64_t height, jint* pixels) {
    for (int64_t row = 0; row < height; ++row) {
        const jbyte* pairs = yuv + width * height + row / 2 * width;
        int cb = 0;
        int cr = 0;
        for (int64_t column = 0; column < width; ++column) {
            if (column % 2 == 0) {
                cb = chroma(pairs[column]);
                cr = chroma(pairs[column + 1]);
            }
            *pixels++ = colorPixel(luma(yuv[row * width + column]), cb, cr);
        }
    }
}

/// Shared by all frames, so one thread converts at a time. Never destroyed: Java threads outlive static destructors.
jint* workBuffer(size_t pixelCount) {
    static auto* const buffer = new std::vector<jint>;
    if (buffer->size() < pixelCount) buffer->resize(pixelCount);
    return buffer->data();
}

}  // namespace

extern "C" {

JNIEXPORT jfloat JNICALL Java_com_qorvex_camera_QXCamera_nativeYUVtoGray(JNIEnv* env, jclass, jint count,
                                                                         jintArray grayArray, jbyteArray yuvArray) {
    const Elements gray(env, grayArray, count, Access::Write);
    const Elements yuv(env, yuvArray, count, Access::Read);
    if (count <= 0 || !gray || !yuv) return 0;

    float sum = 0;
    for (jint index = 0; index < count; ++index) {
        gray[index] = static_cast<uint8_t>(yuv[index]);
        sum += static_cast<float>(gray[index]);
    }
    return sum / static_cast<float>(count);
}

JNIEXPORT void JNICALL Java_com_qorvex_camera_QXCamera_nativeYUVtoRGB(JNIEnv* env, jclass, jintArray rgbArray,
                                                                      jbyteArray yuvArray, jint width, jint height) {
    const int64_t count = int64_t{width} * height;
    if (width <= 0 || height <= 0 || !rgbArray || env->GetArrayLength(rgbArray) < count) return;
    const Elements yuv(env, yuvArray, yuvLength(width, height), Access::Read);
    if (!yuv) return;

    jint* pixels = workBuffer(static_cast<size_t>(count));
    convertFrame(yuv, width, height, pixels);
    env->SetIntArrayRegion(rgbArray, 0, static_cast<jsize>(count), pixels);
}

JNIEXPORT void JNICALL Java_com_qorvex_camera_QXCamera_nativePack(JNIEnv* env, jclass, jint count, jintArray outArray,
                                                                  jintArray firstArray, jintArray secondArray,
                                                                  jintArray thirdArray) {
    const Elements out(env, outArray, count, Access::Write);
    const Elements first(env, firstArray, count, Access::Read);
    const Elements second(env, secondArray, count, Access::Read);
    const Elements third(env, thirdArray, count, Access::Read);
    if (!out || !first || !second || !third) return;

    for (jint index = 0; index < count; ++index) out[index] = packPixel(first[index], second[index], third[index]);
}

}  // extern "C"

}  // namespace qorvex
