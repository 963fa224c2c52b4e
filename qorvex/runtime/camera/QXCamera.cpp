/*
 * Connects a camera object with its Java counterpart. Control goes out through static JNI calls;
 * frames come back on a Java thread with a handle, are copied, and are posted to the rendering
 * thread, where the handle is turned back into a camera and its delegate gets a texture.
 */
#include "qorvex/runtime/camera/QXCamera.h"

#include <vector>

#include "platform/engine/graphics/Image.h"
#include "platform/engine/graphics/Texture.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {
namespace {

constexpr char javaClass[] = "com/qorvex/camera/QXCamera";

}  // namespace

QXCamera* QXCamera::init(QXCameraCapturePreset preset) {
    preset_ = preset;
    _createInternal();
    return this;
}

jobject QXCamera::_createInternal() {
    if (const auto created = QXJni::internalStaticCall(javaClass, "createCamera", this)) javaCamera_ = created;
    return javaCamera_;
}

void QXCamera::startRunning() {
    QXJni::staticCall(javaClass, "startRunning");
}

void QXCamera::stopRunning() {
    QXJni::staticCall(javaClass, "stopRunning");
}

extern "C" JNIEXPORT void JNICALL Java_com_qorvex_camera_QXCamera_nativePreviewFrame(JNIEnv* env, jclass, jint width,
                                                                                     jint height, jbyteArray rgba,
                                                                                     jlong handle) {
    if (!handle || !rgba || !Image::isPossibleSize(width, height)) return;
    // Multiplied in 64 bits so that the product cannot wrap before it is compared with the array's
    // length. A longer array is accepted and its tail ignored.
    const int64_t length = int64_t{width} * height * Image::bytesPerPixel;
    if (length > env->GetArrayLength(rgba)) return;

    // The Java array reference is valid only until this function returns, and the posted work runs
    // later, so it needs its own copy.
    std::vector<uint8_t> pixels(static_cast<size_t>(length));
    env->GetByteArrayRegion(rgba, 0, static_cast<jsize>(length), reinterpret_cast<jbyte*>(pixels.data()));
    QXEventDispatcher::post([=, ticket = LiveHandles<QXCamera>::Ticket(handle), pixels = std::move(pixels)] {
        // The camera may have gone, or lost its delegate, since the frame was posted; the frame is
        // then dropped.
        const auto camera = ticket.find();
        if (!camera || !camera->getDelegate()) return;
        camera->getDelegate()->cameraDidOutputTexture(camera, makeRef<Texture>(pixels, width, height));
    });
}

}  // namespace qorvex
