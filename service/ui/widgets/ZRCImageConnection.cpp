/*
 * Picks the address and the cache entry for a user's or a content picture, and keeps track of the
 * one download that it has started. Each request drops the previous one, remembers its id, tries
 * the cache and only then downloads. A finished load comes back through didLoadImage, which
 * compares addresses to tell whether it belongs to the pending request. The remembered ids
 * suppress repeats, so they are cleared when a request is dropped before its picture arrives.
 */
#include "service/ui/widgets/ZRCImageConnection.h"

#include <utility>

#include "service/core/ZRCGlobal.h"
#include "service/core/server/ZRCURLRequest.h"

namespace service {

namespace {

constexpr char mobileKind[] = "mobile";
constexpr char thumbnailKind[] = "thumbnail";

/// These apps' servers lay their pictures out differently.
constexpr ZRCServiceCodes ownLayoutCodes = {{200, 203}};

// The prefixes keep the two sorts apart in the shared cache: user 7 is "user-7" and image 7 is
// "image-7".
Value userCacheId(const Value& userId) {
    return Value("user-" + userId.asString());
}

Value contentCacheId(const Value& imageId) {
    return Value("image-" + imageId.asString());
}

std::string userURL(const std::string& kind, const Value& userId) {
    const std::string root = isAmong(ZRCGlobal::serviceCode(), ownLayoutCodes)
                                 ? ZRCURLRequest::urlBase() + "/" + ZRCURLRequest::urlRootPath() + "/images/"
                                 : ZRCURLRequest::urlImage();
    return root + "users/" + ZRCURLRequest::pathSegment(userId) + "/" + kind;
}

std::string contentURL(const std::string& baseURL, const std::string& kind, const Value& imageId) {
    const std::string id = ZRCURLRequest::pathSegment(imageId);
    // Image 42 becomes baseURL plus "/42/42.jpg" here, whatever the kind. Otherwise it is baseURL
    // plus "42/thumbnail", so there the base must bring its own closing slash.
    if (isAmong(ZRCGlobal::serviceCode(), ownLayoutCodes)) return baseURL + "/" + id + "/" + id + ".jpg";
    return baseURL + id + "/" + kind;
}

}  // namespace

ZRCImageConnection* ZRCImageConnection::init(const Rect& frame) {
    Super::init(frame);
    return this;
}

ZRCImageConnection* ZRCImageConnection::init(const Rect& frame, QVImageConnectionType type) {
    Super::init(frame, type);
    return this;
}

void ZRCImageConnection::asyncWithUserId(const std::string& kind, const Value& userId) {
    // The kind is not compared: asking for the same user in another size is ignored as well.
    if (userId.asString().empty() || userId == userId_) return;
    // Must come before the new id is stored, since dropping a pending user request clears userId_.
    dropPendingRequest();
    kind_ = kind;
    userId_ = userId;
    if ((kind == mobileKind || kind == thumbnailKind) && showCachedImage(userCacheId(userId))) return;
    download(Request::User, userURL(kind, userId));
}

void ZRCImageConnection::asyncWithContentsImageId(const std::string& baseURL, const std::string& kind,
                                                  const Value& imageId) {
    if (imageId.asString().empty() || imageId.asString() == contentImageId_.asString()) return;
    dropPendingRequest();
    kind_ = kind;
    contentImageId_ = imageId;
    if (showCachedImage(contentCacheId(imageId))) return;
    download(Request::Content, contentURL(baseURL, kind, imageId));
}

void ZRCImageConnection::asyncWithContentsImageId(const std::string& kind, const Value& imageId) {
    asyncWithContentsImageId(ZRCURLRequest::urlImage(), kind, imageId);
}

void ZRCImageConnection::setImage(QXImage* image) {
    // Null leaves a running download alone, so the picture can be cleared while the next one is on
    // its way.
    if (image) dropPendingRequest();
    Super::setImage(image);
}

void ZRCImageConnection::didLoadImage(QXImage* image) {
    // The owner may have started a load of an address of its own since the request.
    if (getURLString() == pendingURL_) {
        if (pendingRequest_ == Request::Content && kind_ == thumbnailKind) {
            ZRCGlobal::Instance()->setCacheImage(thumbnailKind, contentCacheId(contentImageId_), image);
        }
        // Cleared before setImage, which would otherwise treat the finished request as dropped and
        // forget its id, so that the same picture would be fetched again.
        pendingRequest_ = Request::None;
    }
    setImage(image);
}

void ZRCImageConnection::dropPendingRequest() {
    abandonLoad();
    // Its picture never came, so asking for it again is no repetition.
    const Request dropped = std::exchange(pendingRequest_, Request::None);
    if (dropped == Request::User) userId_ = Value();
    if (dropped == Request::Content) contentImageId_ = Value();
}

bool ZRCImageConnection::showCachedImage(const Value& cacheId) {
    // Looks under kind_, so the caller has to store the new kind first.
    QXImage* image = ZRCGlobal::Instance()->getCacheImage(kind_, cacheId);
    if (image) setImage(image);
    return image != nullptr;
}

void ZRCImageConnection::download(Request request, const std::string& url) {
    // Noted before the load starts, so that didLoadImage can match the result however soon it
    // comes.
    pendingRequest_ = request;
    pendingURL_ = url;
    asyncWithContentsURLString(url);
}

}  // namespace service
