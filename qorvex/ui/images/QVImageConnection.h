#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/base/LiveHandles.h"
#include "qorvex/ui/images/QVImageLayer.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace engine

namespace qorvex {

class QVImageConnection;

/// Who downloads and decodes. Any other number loads nothing.
enum QVImageConnectionType : int {
    QVImageConnectionTypeJava = 0,
    QVImageConnectionTypeHTTP = 1,
};

class QVImageConnectionDelegate {
public:
    virtual ~QVImageConnectionDelegate() = default;

    /// Only for the Java loader, once the picture is set. `detail` is always null.
    virtual void imageConnectionDidFinishLoading(QVImageConnection* connection, void* detail) = 0;
};

/// An image layer whose picture comes from a URL, by way of the virtual `setImage`. Until then, and after a load that
/// fails, it shows what it showed before; nobody hears of a failure. It may go away while a load is under way.
class QVImageConnection : public QVImageLayer {
    QX_CLASS(QVImageConnection, QVImageLayer)

public:
    QVImageConnection();
    ~QVImageConnection() override;

    using Super::init;
    QVImageConnection* init(const Rect& frame) override;
    virtual QVImageConnection* init(const Rect& frame, QVImageConnectionType type);

    /// Not retained; the owner clears it before it goes away.
    virtual QVImageConnectionDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(QVImageConnectionDelegate* delegate) { delegate_ = delegate; }

    // These three are only stored.
    virtual QXImage* getDefaultImage() const { return defaultImage_; }
    virtual void setDefaultImage(QXImage* image);
    virtual bool getCached() const { return cached_; }
    virtual void setCached(bool cached) { cached_ = cached; }
    virtual bool getLoadTexture() const { return loadTexture_; }
    virtual void setLoadTexture(bool loads) { loadTexture_ = loads; }

    /// A load replaces the one that is under way.
    void asyncWithContentsURLString(const std::string& url);
    /// The Java loader blocks until it is done. The HTTP loader only skips the client's queue.
    void syncWithContentsURLString(const std::string& url);

    /// Does nothing to a Java load.
    void cancel();

    /// Java's answer, on the rendering thread: red, green, blue and alpha, from the top row down.
    static void nativeInitBitmapDC(int width, int height, const std::string& pixels, int64_t handle);

protected:
    /// Takes the picture of the latest load, and sets it.
    virtual void didLoadImage(QXImage* image) { setImage(image); }
    /// The address of the latest load.
    const std::string& getURLString() const { return url_; }
    /// The load that is under way never shows its picture, whichever loader has it.
    void abandonLoad();

private:
    struct JavaPeer;

    void _createInternal();
    void _releaseInternal() {}
    HttpRequest* makeRequest(const std::string& url);
    void onRequestImgCompleted(HttpClient* client, HttpResponse* response);

    RefPtr<QXImage> defaultImage_;
    QVImageConnectionDelegate* delegate_ = nullptr;
    bool cached_ = false;
    bool loadTexture_ = true;
    QVImageConnectionType connectionType_ = QVImageConnectionTypeJava;
    std::string url_;
    bool abandoned_ = false;
    RefPtr<HttpRequest> request_;
    LiveHandles<QVImageConnection>::Entry liveEntry_{this};
    std::unique_ptr<JavaPeer> javaPeer_;
};

}  // namespace qorvex
