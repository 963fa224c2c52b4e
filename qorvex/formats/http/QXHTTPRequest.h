#pragma once

#include <functional>
#include <string>

#include "qorvex/formats/http/QXRequest.h"

namespace qorvex {

class QXURLRequest;

/// Runs one request and ends in one call of a success or an error callback, on the rendering thread. Any answer that
/// arrives whole is a success, whatever its status code.
///
/// The object keeps itself alive until it has ended or is cancelled. A caller that wants to cancel it later either
/// retains it, or holds a plain pointer and clears that in both callbacks.
class QXHTTPRequest : public QXObject, public QXURLConnectionDelegate {
    QX_CLASS(QXHTTPRequest, QXObject)

public:
    using SuccessCallback = std::function<void(Ref*)>;
    using ErrorCallback = std::function<void(QXError*)>;

    QXHTTPRequest();

    using Super::init;
    /// Starts the transfer. `onSuccess` gets the body as a `QXValue`. Either callback may be empty.
    virtual QXHTTPRequest* init(QXURLRequest* request, SuccessCallback onSuccess, ErrorCallback onError);

    /// No callback follows. The object lasts until the end of the frame, so a destructor may call this.
    void cancel();

    void connectionDidReceiveData(QXRequest* request, const char* bytes, size_t length) override;
    void connectionDidFinishLoading(QXRequest* request) override;
    void connectionDidFailWithError(QXRequest* request, QXError* error) override;

protected:
    const std::string& body() const { return body_; }
    const SuccessCallback& successCallback() const { return onSuccess_; }

    /// Hands the object's reference to itself, if it still has it, to the pool.
    void autoreleaseSelf();

private:
    SuccessCallback onSuccess_;
    ErrorCallback onError_;
    std::string body_;
    RefPtr<QXURLRequest> request_;
    bool holdsSelf_ = true;
};

}  // namespace qorvex
