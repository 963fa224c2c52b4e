#include "qorvex/formats/http/QXValueClient.h"

#include <utility>
#include <vector>

#include "platform/engine/graphics/Texture.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/network/HttpRequest.h"
#include "platform/engine/network/HttpResponse.h"
#include "qorvex/formats/http/QXURL.h"
#include "qorvex/formats/http/QXURLRequest.h"
#include "qorvex/formats/http/QXValueRequest.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/foundation/values/QXImage.h"

namespace qorvex {
namespace {

std::string idOf(const Ref& object) {
    return std::to_string(object.getObjectId());
}

QXImage* decodeImage(const std::string& bytes) {
    Image decoded;
    if (!decoded.initWithEncodedData({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()})) return nullptr;
    return QXImage::Create()->init(makeRef<Texture>(decoded));
}

}  // namespace

void QXValueClient::send(const QXURLRequest* request, const Ref* owner, ValueCallback onValue, ErrorCallback onError) {
    if (!request) return;
    const QXURL* url = request->getURL();
    send(QXValueRequest::Create()->init(request->getHTTPMethod(), url ? url->absoluteString() : ""), owner,
         std::move(onValue), std::move(onError));
}

void QXValueClient::send(const QXValueRequest* request, const Ref* owner, ValueCallback onValue, ErrorCallback onError,
                         bool immediate) {
    if (!request) return;
    const auto transfer = makeRef<HttpRequest>();
    transfer->setUrl(request->getURL());
    transfer->setRequestType(HttpRequest::typeOfMethod(request->getHTTPMethod()));
    transfer->setHeaders(request->getHeaders());
    start({.request = transfer, .onValue = std::move(onValue), .onError = std::move(onError)},
          owner ? idOf(*owner) + '-' + idOf(*request) : idOf(*request), owner, immediate);
}

void QXValueClient::image(const std::string& url, const Ref* owner, ImageCallback onImage, ErrorCallback onError,
                          bool immediate) {
    const auto transfer = makeRef<HttpRequest>();
    transfer->setUrl(url);
    start({.request = transfer, .onImage = std::move(onImage), .onError = std::move(onError)},
          owner ? "image-" + idOf(*owner) : "image", owner, immediate);
}

void QXValueClient::releaseRequest(const Ref* owner) {
    if (!owner) return;
    // A callback may hold the last reference to another owner, whose destructor comes here too.
    std::vector<Pending> released;
    for (auto entry = pending_.begin(); entry != pending_.end();) {
        if (entry->second.ownerId != owner->getObjectId()) {
            ++entry;
            continue;
        }
        entry->second.request->setResponseCallback(nullptr);
        released.push_back(std::move(pending_.extract(entry++).mapped()));
    }
}

void QXValueClient::onHttpComplete(HttpClient* /*client*/, HttpResponse* response) {
    const HttpRequest* request = response ? response->getHttpRequest() : nullptr;
    const auto found = request ? pending_.find(request->getTag()) : pending_.end();
    if (found == pending_.end() || found->second.request != request) return;

    // Taken out first, because a callback may send under the same tag or release its owner.
    const Pending answered = std::move(pending_.extract(found).mapped());
    if (response->isSucceed()) {
        if (answered.onValue) answered.onValue(jsonValue(response));
        if (!answered.onImage) return;
        if (QXImage* picture = decodeImage(response->getResponseData())) return answered.onImage(picture);
    }
    if (answered.onError) answered.onError(QXError::Create()->init("", 0, {}));
}

Value QXValueClient::jsonValue(const HttpResponse* response) {
    return response ? QXJson::valueFromString(response->getResponseData()) : Value();
}

void QXValueClient::start(Pending pending, const std::string& tag, const Ref* owner, bool immediate) {
    const RefPtr<HttpRequest> request = pending.request;
    request->setTag(tag);
    request->setResponseCallback([self = WeakRef(this)](HttpClient* client, HttpResponse* response) {
        if (const auto valueClient = self.lock()) valueClient->onHttpComplete(client, response);
    });
    if (owner) pending.ownerId = owner->getObjectId();
    std::swap(pending_[tag], pending);

    if (immediate) {
        HttpClient::getInstance()->sendImmediate(request);
    } else {
        HttpClient::getInstance()->send(request);
    }
}

}  // namespace qorvex
