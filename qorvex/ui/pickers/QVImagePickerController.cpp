/*
 * Opens the Java image picker and brings its answer back to the controller that asked. show passes
 * two numbers to Java, the address of a static callback record and a handle for the controller,
 * and the exported JNI functions at the end get both back. They check the pixels and call picked
 * or cancelled, which go through handOver to reach the controller in a later frame. There the
 * pixels become an image for onPicked_, or onFailed_ is called.
 */
#include "qorvex/ui/pickers/QVImagePickerController.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/base/SaturatingCast.h"
#include "qorvex/foundation/QXGlobals.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QXTimer.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {
namespace {

constexpr char javaClass[] = "com/qorvex/image/ImagePicker";
// In order: callback record, controller handle, cache path, width, height and keepsAspect. The
// arguments of both album calls have to follow it.
constexpr char albumSignature[] = "(JJLjava/lang/String;IIZ)V";
constexpr char answerKey[] = "QVImagePickerController::answer";
constexpr char logTag[] = "ImagePicker";

jlong handleOf(const QVImagePickerCallback* callback) {
    // A jlong has 64 bits, enough for a pointer on 32-bit and 64-bit devices alike.
    return reinterpret_cast<intptr_t>(callback);
}

QVImagePickerCallback callbackAt(jlong handle) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): records have static lifetime
    return handle ? *reinterpret_cast<const QVImagePickerCallback*>(handle) : QVImagePickerCallback();
}

// Looks the class up on every album call and keeps it in gClass_ImagePicker, without which the
// camera questions are answered with no. A missing class is logged and yields an empty method.
jni::Method findAlbumMethod(const char* name) {
    QXJni::classLoader(javaClass);
    gClass_ImagePicker = jni::findClass(javaClass);
    if (!gClass_ImagePicker) {
        writeLog(LogLevel::Error, logTag, QXStringUtils::format("Failed to find class %s", javaClass));
        return {};
    }
    auto method = jni::Method::findStatic(javaClass, name, albumSignature);
    g_mid_ImagePicker_pickFromAlbum = method.id();
    return method;
}

bool askCachedMethod(jmethodID method) {
    if (!gClass_ImagePicker || !method) return false;
    const bool answer = jni::env()->CallStaticBooleanMethod(gClass_ImagePicker, method) != JNI_FALSE;
    // The exception is cleared even when the answer is no, because JNI allows hardly any call
    // while one is pending. A call that threw counts as no.
    return !jni::clearException(javaClass) && answer;
}

/// From any thread: runs `work` in the next frame, unless the controller that `user` stands for has gone by then.
/// Of two answers within one frame, the later one holds.
void handOver(int64_t user, std::function<void(QVImagePickerController&)> work) {
    QXEventDispatcher::post(
        [ticket = LiveHandles<QVImagePickerController>::Ticket(user), work = std::move(work)]() mutable {
            // The handle may outlive its controller, so it is resolved only here, and the answer
            // is dropped if nothing is found.
            const auto controller = ticket.find();
            if (!controller) return;
            // The reference is weak so that waiting for the frame does not keep the controller
            // alive; the lock then holds it while the work runs.
            auto run = [self = WeakRef(controller), work = std::move(work)](float) {
                if (const auto alive = self.lock()) work(*alive);
            };
            QXTimer::scheduleOnce(std::move(run), controller.get(), 0, answerKey);
        });
}

}  // namespace

QVImagePickerController* QVImagePickerController::init(Size size, bool keepsAspect, PickedCallback onPicked,
                                                       FailedCallback onFailed) {
    onPicked_ = std::move(onPicked);
    onFailed_ = std::move(onFailed);
    pickSize_ = size;
    pickFlag_ = keepsAspect;
    return this;
}

void QVImagePickerController::show() {
    // Java hands this address back after show has returned, so the record must be static; a local
    // one would be gone by then.
    static constexpr QVImagePickerCallback callback{picked, cancelled};
    const auto pick = allowsEditing_ ? pickFromEditAlbum : pickFromAlbum;
    // Java gets a handle in place of a pointer, because the controller may be gone before the user
    // has chosen.
    pick(&callback, liveEntry_.handle(), cachePath_, saturatingCast<int>(pickSize_.width),
         saturatingCast<int>(pickSize_.height), pickFlag_);
}

void QVImagePickerController::finishPickingImage(QXImage* image) {
    // A copy, because the callback may fill the controller anew.
    if (const PickedCallback callback = onPicked_) callback(this, image);
}

void QVImagePickerController::dismiss() {
    // The callback gets null here, not the controller. It is copied first for the same reason as
    // in finishPickingImage.
    if (const FailedCallback callback = onFailed_) callback(nullptr);
}

// Touches no controller itself, since Java may answer on another thread; it only moves the pixels
// into the work for handOver.
void QVImagePickerController::picked(std::string pixels, int width, int height, int64_t user) {
    handOver(user, [pixels = std::move(pixels), width, height](QVImagePickerController& controller) {
        controller.callMainThread(pixels, width, height);
    });
}

void QVImagePickerController::cancelled(int64_t user) {
    handOver(user, &QVImagePickerController::dismiss);
}

void QVImagePickerController::callMainThread(const std::string& pixels, int width, int height) {
    // The span only borrows the pixels, so the string has to live until the texture has been
    // built.
    const std::span bytes(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size());
    finishPickingImage(QXImage::Create()->init(makeRef<Texture>(bytes, width, height)));
}

void QVImagePickerController::pickFromAlbum(const QVImagePickerCallback* callback, int64_t user,
                                            const std::string& path, int width, int height, bool keepsAspect) {
    findAlbumMethod("pickFromAlbum").call(handleOf(callback), user, path, width, height, keepsAspect);
}

void QVImagePickerController::pickFromEditAlbum(const QVImagePickerCallback* callback, int64_t user,
                                                const std::string& path, int width, int height, bool keepsAspect) {
    findAlbumMethod("pickFromEditAlbum").call(handleOf(callback), user, path, width, height, keepsAspect);
}

bool QVImagePickerController::hasCamera() {
    return askCachedMethod(g_mid_ImagePicker_hasCamera);
}

bool QVImagePickerController::hasFrontCamera() {
    return askCachedMethod(g_mid_ImagePicker_hasFrontCamera);
}

void QVImagePickerController::pickFromCamera(const QVImagePickerCallback* callback, int64_t user, int width, int height,
                                             bool keepsAspect, bool front) {
    // Both camera questions also check gClass_ImagePicker, so the call below has a class. Without
    // the camera asked for, nothing is started and neither callback runs.
    if (!g_mid_ImagePicker_pickFromCamera || !(front ? hasFrontCamera() : hasCamera())) return;
    jni::env()->CallStaticVoidMethod(gClass_ImagePicker, g_mid_ImagePicker_pickFromCamera, handleOf(callback), user,
                                     width, height, keepsAspect, front);
    // An exception left pending would upset the next JNI call.
    jni::clearException(javaClass);
}

void QVImagePickerController::pickFromFrontCamera(const QVImagePickerCallback* callback, int64_t user, int width,
                                                  int height, bool keepsAspect) {
    pickFromCamera(callback, user, width, height, keepsAspect, true);
}

// The JVM finds this function by its name, which spells out package, class and method, so a rename
// on either side breaks the link.
extern "C" JNIEXPORT void JNICALL Java_com_qorvex_image_ImagePickerActivity_onImagePicked(JNIEnv*, jclass,
                                                                                          jlong callback, jlong user,
                                                                                          jbyteArray pixels, jint width,
                                                                                          jint height) {
    writeLog(LogLevel::Debug, logTag, QXStringUtils::format("%s w : %d, h : %d", __func__, width, height));
    const auto [picked, cancelled] = callbackAt(callback);
    // 0 stands for a size that no image can have. The cast comes first so that the product is
    // worked out in size_t and not in int.
    const size_t byteCount =
        Image::isPossibleSize(width, height) ? static_cast<size_t>(width) * height * Image::bytesPerPixel : 0;
    std::string bytes = jni::toBytes(pixels);
    // An answer with too few bytes for its size is reported as cancelled, so the caller still
    // hears that the picking has ended.
    if (byteCount == 0 || bytes.size() < byteCount) {
        if (cancelled) cancelled(user);
        return;
    }
    // Spare bytes are cut off, so picked gets exactly width * height * bytesPerPixel of them.
    bytes.resize(byteCount);
    if (picked) picked(std::move(bytes), width, height, user);
}

extern "C" JNIEXPORT void JNICALL Java_com_qorvex_image_ImagePickerActivity_onImagePickCancelled(JNIEnv*, jclass,
                                                                                                 jlong callback,
                                                                                                 jlong user) {
    writeLog(LogLevel::Debug, logTag, __func__);
    // Takes the same way as a rejected image above: through handOver to dismiss, in a later frame.
    if (const auto cancelled = callbackAt(callback).cancelled) cancelled(user);
}

}  // namespace qorvex
