#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/ui/images/QVImageConnection.h"
#include "service/Namespace.h"

namespace service {

/// A picture from the service server, in the size that `kind` names, such as "mobile" or "thumbnail". It looks in the
/// cache of `ZRCGlobal` first, and puts there the content thumbnails that it downloads.
///
/// A request is ignored when its id is empty, or is that of the last request of its sort.
class ZRCImageConnection : public QVImageConnection {
    QX_CLASS(ZRCImageConnection, QVImageConnection)

public:
    using Super::init;
    ZRCImageConnection* init(const Rect& frame) override;
    ZRCImageConnection* init(const Rect& frame, QVImageConnectionType type) override;

    void asyncWithUserId(const std::string& kind, const Value& userId);
    void asyncWithContentsImageId(const std::string& baseURL, const std::string& kind, const Value& imageId);
    /// From the image server that the handshake named.
    void asyncWithContentsImageId(const std::string& kind, const Value& imageId);

    /// A picture takes the place of the download that is under way.
    void setImage(QXImage* image) override;

protected:
    void didLoadImage(QXImage* image) override;

private:
    enum class Request { None, User, Content };

    void dropPendingRequest();
    bool showCachedImage(const Value& cacheId);
    void download(Request request, const std::string& url);

    Value contentImageId_;
    Value userId_;
    std::string kind_;
    Request pendingRequest_ = Request::None;
    std::string pendingURL_;
};

}  // namespace service
