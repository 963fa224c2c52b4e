#pragma once

#include <string>

#include "qorvex/formats/http/QXRequest.h"

namespace qorvex {

/// A request that can be sent, once. "GET" and "DELETE" append the parameters to the address; every other method
/// sends them as a form.
class QXURLRequest : public QXRequest {
    QX_KIND(QXURLRequest, QXRequest)

public:
    /// Both give the platform's subclass.
    static QXURLRequest* New();
    static QXURLRequest* Create();

    virtual bool isMultipartFormData() const { return multipartFormData_; }
    virtual void setMultipartFormData(bool multipart) { multipartFormData_ = multipart; }

    using Super::init;
    virtual QXURLRequest* init(QXURL* url);
    virtual QXURLRequest* init(const std::string& url);

protected:
    QXURLRequest();

private:
    bool multipartFormData_ = false;
};

}  // namespace qorvex
