#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "platform/engine/network/HttpRequest.h"
#include "qorvex/foundation/QXObject.h"
#include "service/Namespace.h"

namespace qorvex {
class QXURLRequest;
class QXValueRequest;
}  // namespace qorvex

namespace service {

class ZRCPaymentRequestData;
class ZRCReportData;

/// Builds one request to the service server, and signs it where the server wants that. It does not send it:
///
///     QXURLRequest* request = ZRCURLRequest::Create()->serviceNoticeList();
///
/// Parameters always travel in the query, also those of a POST. The host and the key are the settings
/// "service.base_url" and "service.signing_key". A request that needs one that is unset has no host, so sending it
/// fails through its failure callback and reaches no server.
class ZRCURLRequest : public QXObject {
    QX_CLASS(ZRCURLRequest, QXObject)

public:
    /// The domain starts as `urlBase()`.
    ZRCURLRequest();

    // The endpoints, each for a fresh builder. They escape what they are given, and the result is autoreleased.

    QXURLRequest* initService();
    virtual QXURLRequest* setUserDevice(const Value& id, const std::string& deviceToken);
    QXURLRequest* serviceNoticeList();
    QXURLRequest* serviceNoticeDetail(const Value& noticeId);
    QXURLRequest* serviceFaqList();
    QXURLRequest* serviceFaqDetail(const Value& faqId);
    QXURLRequest* paymentInfo();
    /// An empty status lists them all.
    QXURLRequest* paymentReqeustDetailList(const Value& id, const std::string& idType, const std::string& status);
    QXURLRequest* sendPaymentReqeust(ZRCPaymentRequestData* request);
    QXURLRequest* cancelPaymentReqeust(const Value& paymentRequestId);
    QXURLRequest* reportUser(const Value& sendUserId, const Value& reportUserId, const std::string& message);
    /// The version and the device model are the running ones, whatever the record holds.
    QXURLRequest* report(ZRCReportData* data);
    QXURLRequest* phoneNumberCert(const std::string& phoneNumber);
    QXURLRequest* phoneNumberConfirm(const std::string& phoneNumber, const std::string& certNumber);
    QXURLRequest* getTerms();
    /// The only one that goes to the server that the handshake named.
    QXURLRequest* errorMessage(int code, int subCode);

    // Parameters. A name occurs once, and the "safe" forms skip a value whose text is empty.

    /// The value goes into the address as it is.
    virtual void addParam(const std::string& name, const Value& value);
    virtual void addParamHmacSHA256(const std::string& name, const std::string& text);
    virtual void safeAddParam(const std::string& name, const Value& value);
    virtual void safeAddParam(const ValueMap& parameters);
    virtual void addParamPercentEscapesUsingEncoding(const std::string& name, const Value& value);
    virtual void safeAddParamPercentEscapesUsingEncoding(const std::string& name, const Value& value);
    virtual void safeAddParamPercentEscapesUsingEncoding(const ValueMap& parameters);
    virtual void removeParam(const std::string& name);

    void addTimestampParam();
    void addUdidParam();
    void addServiceCodeParam();
    void addOSParam();
    void addAppVersion();

    /// Scheme and host, without a final slash.
    virtual std::string getDomain() const { return domain_; }
    virtual void setDomain(const std::string& domain) { domain_ = domain; }
    virtual std::string getPath() const { return path_; }
    virtual void setPath(const std::string& path) { path_ = path; }

    /// With its "?"; empty when there are no parameters.
    std::string createParamString() const;
    /// The address without the domain, which is what gets signed.
    std::string createPathParamString() const;
    QXURLRequest* createUrlRequest() const;
    QXValueRequest* createValueRequest(const std::string& method) const;

    /// For a request that this builder has just made.
    void setHTTPHeaderHamcSecurity(QXURLRequest* request) const;
    /// Replaces all its headers.
    void setHTTPHeaderHamcSecurity(QXValueRequest* request) const;

    /// The value's text as one segment of a path.
    static std::string pathSegment(const Value& value);

    // What the handshake answered; empty before it.
    static std::string urlBase();
    static std::string urlSoket();
    static std::string urlImage();
    /// The codes 200 to 203 have a fixed one.
    static std::string urlRootPath();

    /// The server of the settings.
    static std::string urlZentribService();

    /// Sends through the engine's client. A tag has one request at a time: the reply to an earlier one is dropped.
    static HttpRequest* asyncSend(QXURLRequest* request, HttpRequest::Callback callback, const std::string& tag,
                                  void* userData = nullptr);
    static HttpRequest* asyncSend(QXValueRequest* request, HttpRequest::Callback callback, const std::string& tag,
                                  void* userData = nullptr);
    /// Forgets the tag's request, so that its reply reaches nobody.
    static void releaseRequest(const std::string& tag);
    /// None unless the body is a JSON object or array.
    static Value jsonValue(const HttpResponse* response);

private:
    void setEndpoint(const std::string& path);
    void addText(const std::string& name, const std::string& text);
    std::string createUrl() const;
    QXURLRequest* createPostRequest() const;
    QXURLRequest* sign(QXURLRequest* request) const;

    ValueMap parameters_;
    std::string domain_;
    std::string path_;
    bool lacksKey_ = false;
};

}  // namespace service
