#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXMemoryOutputStream;
class QXURLRequest;

/// The answer to a `QXURLRequest`. Any thread may make one.
class QXURLResponse : public QXObject {
    QX_CLASS(QXURLResponse, QXObject)

public:
    QXURLResponse();

    virtual QXURLRequest* getRequest() const { return request_; }
    virtual void setRequest(QXURLRequest* request);

    /// The empty text for a header that the answer lacks.
    virtual std::string getHeader(const std::string& name) const;
    virtual int getStatusCode() const;

    /// A zero byte follows the body, so it can be read as text.
    virtual const char* getBody() const;
    virtual size_t getBodyLength() const;

protected:
    void replaceBody(std::string_view bytes);

private:
    RefPtr<QXURLRequest> request_;
    RefPtr<QXMemoryOutputStream> body_;
};

}  // namespace qorvex
