#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace engine

namespace qorvex {

class QXError;
class QXImage;
class QXURLRequest;
class QXValueRequest;

/// Loads JSON values and pictures through the engine's HTTP client, for which any status but 2xx is an error.
///
/// `owner` only groups requests for `releaseRequest`: it is not retained, and may be null. Callbacks may be empty. An
/// `immediate` request does not wait for those sent before it.
class QXValueClient : public QXObject {
    QX_CLASS(QXValueClient, QXObject)
    QX_SINGLETON(QXValueClient)

public:
    using ValueCallback = std::function<void(const Value&)>;
    using ImageCallback = std::function<void(QXImage*)>;
    using ErrorCallback = std::function<void(QXError*)>;

    /// Sends only the method and the address.
    void send(const QXURLRequest* request, const Ref* owner, ValueCallback onValue, ErrorCallback onError);

    /// `onValue` gets none when the body is no JSON object or array. Sending a request again before its reply has
    /// come drops the earlier sending's callbacks.
    void send(const QXValueRequest* request, const Ref* owner, ValueCallback onValue, ErrorCallback onError,
              bool immediate = false);

    /// An owner waits for one picture at a time, and so do all callers without an owner: a new request drops the
    /// callbacks of the one before. Bytes that are no picture are an error.
    void image(const std::string& url, const Ref* owner, ImageCallback onImage, ErrorCallback onError,
               bool immediate = false);

    /// None of the owner's callbacks is called afterwards.
    void releaseRequest(const Ref* owner);

    void onHttpComplete(HttpClient* client, HttpResponse* response);

    static Value jsonValue(const HttpResponse* response);

private:
    struct Pending {
        RefPtr<HttpRequest> request;
        ValueCallback onValue{};
        ImageCallback onImage{};
        ErrorCallback onError{};
        std::optional<uint32_t> ownerId{};
    };

    void start(Pending pending, const std::string& tag, const Ref* owner, bool immediate);

    /// By the tag of the request.
    std::map<std::string, Pending> pending_;
};

}  // namespace qorvex
