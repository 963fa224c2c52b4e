/*
 * Loads a picture from a URL through either Java or the HTTP client, chosen at init. Both routes
 * end in `didLoadImage`: HTTP answers through a callback bound to this object, Java through a
 * static native call that looks the layer up by handle. Dropping the callback silences an HTTP
 * load, while a Java load is silenced by a flag that its answer checks.
 */
#include "qorvex/ui/images/QVImageConnection.h"

#include <span>
#include <utility>

#include "platform/engine/network/HttpClient.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {
namespace {

constexpr char javaClass[] = "com/qorvex/ui/QVImageConnection";
constexpr char requestTag[] = "image_download";

// Only a view: the string must outlive the span.
std::span<const uint8_t> bytesOf(const std::string& data) {
    return {reinterpret_cast<const uint8_t*>(data.data()), data.size()};
}

}  // namespace

struct QVImageConnection::JavaPeer {
    jni::GlobalRef object;
};

QVImageConnection::QVImageConnection() {
    _createInternal();
}

QVImageConnection::~QVImageConnection() {
    // The pending request's callback holds a plain `this`, so it has to be detached before the
    // object goes.
    cancel();
    _releaseInternal();
}

void QVImageConnection::_createInternal() {
    javaPeer_ = std::make_unique<JavaPeer>();
    javaPeer_->object = QXJni::internalStaticCall(javaClass, "createImageConnection", this);
}

QVImageConnection* QVImageConnection::init(const Rect& frame) {
    return init(frame, QVImageConnectionTypeJava);
}

QVImageConnection* QVImageConnection::init(const Rect& frame, QVImageConnectionType type) {
    Super::init(frame);
    connectionType_ = type;
    return this;
}

void QVImageConnection::setDefaultImage(QXImage* image) {
    defaultImage_ = image;
}

void QVImageConnection::asyncWithContentsURLString(const std::string& url) {
    url_ = url;
    // Lifts an earlier `abandonLoad`; otherwise Java's answer to this load would be dropped too.
    abandoned_ = false;
    if (connectionType_ == QVImageConnectionTypeJava) {
        QXJni::staticCall(javaClass, "asyncWithContentsURL", javaPeer_->object, url);
    } else if (connectionType_ == QVImageConnectionTypeHTTP) {
        HttpClient::getInstance()->send(makeRequest(url));
    }
}

void QVImageConnection::syncWithContentsURLString(const std::string& url) {
    url_ = url;
    abandoned_ = false;
    if (connectionType_ == QVImageConnectionTypeJava) {
        QXJni::staticCall(javaClass, "syncWithContentsURL", javaPeer_->object, url);
    } else if (connectionType_ == QVImageConnectionTypeHTTP) {
        HttpClient::getInstance()->sendImmediate(makeRequest(url));
    }
}

HttpRequest* QVImageConnection::makeRequest(const std::string& url) {
    // Detaches the previous request first, so that its late answer can't replace the picture of
    // the new one.
    cancel();
    request_ = makeRef<HttpRequest>();
    request_->setUrl(url);
    request_->setRequestType(HttpRequest::Type::Get);
    request_->setTag(requestTag);
    request_->setResponseCallback(std::bind_front(&QVImageConnection::onRequestImgCompleted, this));
    return request_;
}

void QVImageConnection::cancel() {
    // Clears the member and takes away the callback, but does not stop the transfer itself. With
    // no request pending it does nothing.
    if (const auto request = std::exchange(request_, nullptr)) request->setResponseCallback(nullptr);
}

void QVImageConnection::abandonLoad() {
    // Covers both loaders: `cancel` detaches an HTTP request, and the flag makes
    // `nativeInitBitmapDC` ignore Java's answer.
    cancel();
    abandoned_ = true;
}

void QVImageConnection::onRequestImgCompleted(HttpClient*, HttpResponse* response) {
    // The request is over whatever its outcome, so it is let go before the checks that may return
    // early.
    request_ = nullptr;
    Image decoded;
    if (!response || !response->isSucceed() || !decoded.initWithEncodedData(bytesOf(response->getResponseData()))) {
        return;
    }
    didLoadImage(QXImage::Create()->init(makeRef<Texture>(decoded)));
}

void QVImageConnection::nativeInitBitmapDC(int width, int height, const std::string& pixels, int64_t handle) {
    // The lookup gives null once the layer is gone. The strong reference keeps the layer alive
    // through `didLoadImage` and the delegate call, either of which might release it.
    const RefPtr<QVImageConnection> layer = LiveHandles<QVImageConnection>::find(handle);
    if (!layer || !layer->javaPeer_->object || layer->abandoned_) return;
    const auto texture = makeRef<Texture>(bytesOf(pixels), width, height);
    // Without a bitmap there is nothing to show: the old picture stays and the delegate is not
    // told.
    if (!texture->getBitmap()) return;

    layer->didLoadImage(QXImage::Create()->init(texture));
    if (layer->delegate_) layer->delegate_->imageConnectionDidFinishLoading(layer, nullptr);
}

}  // namespace qorvex

extern "C" JNIEXPORT void JNICALL Java_com_qorvex_ui_QVImageConnection_nativeInitBitmapDC(JNIEnv*, jclass, jint width,
                                                                                          jint height,
                                                                                          jbyteArray pixels,
                                                                                          jlong handle) {
    qorvex::QVImageConnection::nativeInitBitmapDC(width, height, engine::jni::toBytes(pixels), handle);
}
