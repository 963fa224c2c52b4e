#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/base/RefMap.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXData;
class QXError;
class QXRequest;
class QXURL;
class QXURLResponse;
class QXValue;

/// Receives the events of one transfer on the rendering thread: the response, the body in chunks, and then either
/// the finish or the failure. `request` is always null, since a delegate serves one request and knows it.
class QXURLConnectionDataDelegate {
public:
    virtual ~QXURLConnectionDataDelegate() = default;

    /// Also comes, with status 500, before the failure of a transfer that got no answer. The response's body belongs
    /// to the transfer's thread.
    virtual void connectionDidReceiveResponse(QXRequest* /*request*/, QXURLResponse* /*response*/) {}
    virtual void connectionDidReceiveData(QXRequest* request, const char* bytes, size_t length) = 0;
    /// The body was read to its end, whatever the status code.
    virtual void connectionDidFinishLoading(QXRequest* request) = 0;
    virtual void connectionDidFailWithError(QXRequest* request, QXError* error) = 0;
};

class QXURLConnectionDelegate : public QXURLConnectionDataDelegate {};

/// Describes one HTTP request. This class sends nothing; `QXURLRequest` does.
class QXRequest : public QXObject {
    QX_CLASS(QXRequest, QXObject)

public:
    virtual QXURL* getURL() const { return url_; }
    virtual void setURL(QXURL* url);

    /// In milliseconds.
    virtual int getTimeoutInterval() const { return timeoutInterval_; }
    virtual void setTimeoutInterval(int milliseconds) { timeoutInterval_ = milliseconds; }

    /// Empty until it is set, which is sent as "GET".
    virtual std::string getHTTPMethod() const { return method_; }
    virtual void setHTTPMethod(const std::string& method) { method_ = method; }

    /// No further event reaches the delegate. There is no way back.
    virtual void cancel() { cancelled_ = true; }
    /// Any thread may ask.
    virtual bool isCancelled() const { return cancelled_; }

    /// Blocks until the whole body has arrived. The response is autoreleased.
    virtual QXURLResponse* syncExec();
    /// Returns at once. The delegate is not retained: it outlives the transfer or cancels it.
    virtual void asyncExec(QXURLConnectionDelegate* delegate);

    /// A null value removes the header.
    void setHTTPHeader(const std::string& name, QXValue* value);
    /// Joins the value to that of an existing header with a comma.
    void addHTTPHeader(const std::string& name, QXValue* value);
    QXValue* valueForHTTPHeaderField(const std::string& name) const;
    RefMap<QXValue> allHTTPHeaderFields() const { return headers_; }
    /// One line "name:value" for each header.
    std::vector<std::string> allHTTPHeader() const;

    /// Replaces the parameter of that name. `QXValue`, `QXString` and `QXNumber` are sent as text; `QXData` is sent as
    /// it is in a query, as a file in a multipart form, and not at all in a URL-encoded form.
    void addHTTPParameter(const std::string& name, Ref* object);

    /// The parameters as a query, or null when there are none. Nothing is escaped: callers escape and sign the text.
    QXData* getHTTPBody() const;

protected:
    const RefMap<Ref>& parameters() const { return parameters_; }

private:
    static constexpr int defaultTimeoutInterval = 30000;

    RefPtr<QXURL> url_;
    int timeoutInterval_ = defaultTimeoutInterval;
    std::string method_;
    RefMap<QXValue> headers_;
    RefMap<Ref> parameters_;
    std::atomic<bool> cancelled_ = false;
};

}  // namespace qorvex
