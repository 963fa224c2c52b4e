#include "service/core/server/ZRCURLRequest.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/app/Application.h"
#include "platform/engine/network/HttpClient.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/formats/http/QXURL.h"
#include "qorvex/formats/http/QXURLRequest.h"
#include "qorvex/formats/http/QXValueRequest.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/security/QXSecurity.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXDevice.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/records/ZRCInitServiceData.h"
#include "service/core/records/ZRCReportData.h"
#include "service/core/records/payment/ZRCPaymentRequestData.h"
#include "service/core/text/ZRCStringUtils.h"

namespace service {
namespace {

constexpr char signatureVersion[] = "1";
constexpr ZRCServiceCodes fixedRootPathCodes = {{200, 203}};
constexpr std::string_view secretParameters[] = {"cert_number", "device_token", "phone_number"};

std::string signingKey() {
    return Settings::text("service.signing_key");
}

std::vector<std::pair<std::string, std::string>> signatureHeaders(const std::string& signedText) {
    const std::string key = signingKey();
    return {{"hmac_signature", QXSecurity::hmacSHA256(key, signedText)},
            {"hmac_version", QXSecurity::hmacSHA256(key, signatureVersion)}};
}

std::string escaped(const Value& value) {
    return QXString::create(value.asString())
        ->stringByAddingPercentEscapesUsingEncoding(QXString::defaultCStringEncoding())
        ->stdValue();
}

std::string queryOf(const ValueMap& parameters) {
    std::string query;
    for (const auto& [name, value] : parameters) {
        query.append(query.empty() ? "?" : "&").append(name).append("=").append(value.asString());
    }
    return query;
}

ValueMap withSecretsMasked(ValueMap parameters) {
    for (auto& [name, value] : parameters) {
        if (std::ranges::count(secretParameters, name) > 0) value = Value("***");
    }
    return parameters;
}

std::string handshakeText(Value& (ZRCInitServiceData::*field)()) {
    ZRCInitServiceData* data = ZRCGlobal::Instance()->getInitServiceData();
    return data ? (data->*field)().asString() : "";
}

/// Never destroyed, because a reply may still be on its way when the process ends.
std::map<std::string, RefPtr<HttpRequest>>& requestsByTag() {
    static auto& requests = *new std::map<std::string, RefPtr<HttpRequest>>;
    return requests;
}

}  // namespace

ZRCURLRequest::ZRCURLRequest() : domain_(urlBase()) {}

// The endpoints

QXURLRequest* ZRCURLRequest::initService() {
    setEndpoint("/service/init/app/");
    addServiceCodeParam();
    addOSParam();
    return createUrlRequest();
}

QXURLRequest* ZRCURLRequest::setUserDevice(const Value& id, const std::string& deviceToken) {
    const QXDevice* device = QXDevice::Instance();
    setEndpoint("/service/users/device/");
    addUdidParam();
    addServiceCodeParam();
    addText("device_model", device->model());
    addText("os_version", device->systemVersion());
    addText("language", device->getLanguage());
    addAppVersion();
    addParam("status", Value("active"));
    addParam("id_type", Value("user"));
    if (!id.isNone()) addParamPercentEscapesUsingEncoding("id", id);
    safeAddParamPercentEscapesUsingEncoding("phone_number", Value(ZRCGlobal::Instance()->getPhoneNumber()));
    addOSParam();
    safeAddParamPercentEscapesUsingEncoding("device_token", Value(deviceToken));
    return createPostRequest();
}

QXURLRequest* ZRCURLRequest::serviceNoticeList() {
    setEndpoint("/service/notices/list/");
    addServiceCodeParam();
    return createUrlRequest();
}

QXURLRequest* ZRCURLRequest::serviceNoticeDetail(const Value& noticeId) {
    setEndpoint(QXStringUtils::format("/service/notices/%s/", pathSegment(noticeId).c_str()));
    return createUrlRequest();
}

QXURLRequest* ZRCURLRequest::serviceFaqList() {
    setEndpoint("/service/notices/faqs/list/");
    addServiceCodeParam();
    return createUrlRequest();
}

QXURLRequest* ZRCURLRequest::serviceFaqDetail(const Value& faqId) {
    setEndpoint(QXStringUtils::format("/service/notices/faqs/%s/", pathSegment(faqId).c_str()));
    addServiceCodeParam();
    return createUrlRequest();
}

QXURLRequest* ZRCURLRequest::paymentInfo() {
    setEndpoint("/service/payment/info/");
    addServiceCodeParam();
    addOSParam();
    addAppVersion();
    addParam("country_code", Value(ZRCStringUtils::isKorean() ? "KR" : "EN"));
    return createUrlRequest();
}

QXURLRequest* ZRCURLRequest::paymentReqeustDetailList(const Value& id, const std::string& idType,
                                                      const std::string& status) {
    // The server has this one path without a final slash.
    setEndpoint("/service/payment/requests/detail/list");
    addServiceCodeParam();
    addTimestampParam();
    addParamPercentEscapesUsingEncoding("id", id);
    addText("id_type", idType);
    safeAddParamPercentEscapesUsingEncoding("status", Value(status));
    return sign(createUrlRequest());
}

QXURLRequest* ZRCURLRequest::sendPaymentReqeust(ZRCPaymentRequestData* request) {
    if (!request) request = ZRCPaymentRequestData::Create();
    setEndpoint("/service/payment/requests/");
    addServiceCodeParam();
    addParam("status", Value("request"));
    addParamPercentEscapesUsingEncoding("id", request->getId());
    addParamPercentEscapesUsingEncoding("id_type", request->getIdType());
    addParamPercentEscapesUsingEncoding("payment_item_id", request->getPaymentItemId());
    addParamPercentEscapesUsingEncoding("sender_name", request->getSenderName());
    addTimestampParam();
    return sign(createPostRequest());
}

QXURLRequest* ZRCURLRequest::cancelPaymentReqeust(const Value& paymentRequestId) {
    setEndpoint("/service/payment/requests/");
    addServiceCodeParam();
    addParam("status", Value("cancel"));
    addParamPercentEscapesUsingEncoding("payment_request_id", paymentRequestId);
    addTimestampParam();
    return sign(createPostRequest());
}

QXURLRequest* ZRCURLRequest::reportUser(const Value& sendUserId, const Value& reportUserId,
                                        const std::string& message) {
    setEndpoint("/service/report/user/");
    addServiceCodeParam();
    addParamPercentEscapesUsingEncoding("send_user_id", sendUserId);
    addParamPercentEscapesUsingEncoding("report_user_id", reportUserId);
    addText("message", message);
    return createPostRequest();
}

QXURLRequest* ZRCURLRequest::report(ZRCReportData* data) {
    if (!data) data = ZRCReportData::Create();
    setEndpoint("/service/report/");
    addServiceCodeParam();
    addParamPercentEscapesUsingEncoding("user_id", data->getUserId());
    addParamPercentEscapesUsingEncoding("message", data->getMessage());
    addText("service_version", QVApplication::Instance()->getAppVersion());
    addText("device_model", QXDevice::Instance()->model());
    if (const Value& category = data->getReportCategory(); !category.isNone()) {
        addParamPercentEscapesUsingEncoding("report_category", category);
    }
    return createPostRequest();
}

QXURLRequest* ZRCURLRequest::phoneNumberCert(const std::string& phoneNumber) {
    setEndpoint("/service/sms/phone/cert/");
    addText("phone_number", phoneNumber);
    addServiceCodeParam();
    addTimestampParam();
    return sign(createPostRequest());
}

QXURLRequest* ZRCURLRequest::phoneNumberConfirm(const std::string& phoneNumber, const std::string& certNumber) {
    setEndpoint("/service/sms/phone/confirm/");
    addText("phone_number", phoneNumber);
    addText("cert_number", certNumber);
    addServiceCodeParam();
    addTimestampParam();
    return sign(createPostRequest());
}

QXURLRequest* ZRCURLRequest::getTerms() {
    setEndpoint("/service/terms/json/all/");
    addServiceCodeParam();
    addParam("country_code", Value(ZRCStringUtils::isKorean() ? "kr" : "en"));
    return createUrlRequest();
}

QXURLRequest* ZRCURLRequest::errorMessage(int code, int subCode) {
    setDomain(urlBase());
    setPath("/api/errors/");
    addText("country_code", Application::getCurrentLanguageCode());
    addParam("code", Value(code));
    addParam("error_subcode", Value(subCode));
    return createUrlRequest();
}

void ZRCURLRequest::setEndpoint(const std::string& path) {
    setDomain(urlZentribService());
    setPath(path);
}

// Parameters

void ZRCURLRequest::addParam(const std::string& name, const Value& value) {
    parameters_[name] = value;
}

void ZRCURLRequest::addParamHmacSHA256(const std::string& name, const std::string& text) {
    const std::string key = signingKey();
    if (key.empty()) {
        lacksKey_ = true;
        return;
    }
    addParam(name, Value(QXSecurity::hmacSHA256(key, text)));
}

void ZRCURLRequest::safeAddParam(const std::string& name, const Value& value) {
    if (!value.asString().empty()) addParam(name, value);
}

void ZRCURLRequest::safeAddParam(const ValueMap& parameters) {
    for (const auto& [name, value] : parameters) safeAddParam(name, value);
}

void ZRCURLRequest::addParamPercentEscapesUsingEncoding(const std::string& name, const Value& value) {
    addParam(name, Value(escaped(value)));
}

void ZRCURLRequest::safeAddParamPercentEscapesUsingEncoding(const std::string& name, const Value& value) {
    if (!value.asString().empty()) addParamPercentEscapesUsingEncoding(name, value);
}

void ZRCURLRequest::safeAddParamPercentEscapesUsingEncoding(const ValueMap& parameters) {
    for (const auto& [name, value] : parameters) safeAddParamPercentEscapesUsingEncoding(name, value);
}

void ZRCURLRequest::removeParam(const std::string& name) {
    parameters_.erase(name);
}

void ZRCURLRequest::addText(const std::string& name, const std::string& text) {
    addParamPercentEscapesUsingEncoding(name, Value(text));
}

void ZRCURLRequest::addTimestampParam() {
    addParam("timestamp", Value(QXDate::Create()->timeIntervalSince1970String()));
}

void ZRCURLRequest::addUdidParam() {
    addParam("udid", Value(ZRCGlobal::Instance()->udid()));
}

void ZRCURLRequest::addServiceCodeParam() {
    addParam("service_code", Value(ZRCGlobal::serviceCode()));
}

void ZRCURLRequest::addOSParam() {
    addParam("os", Value(QVApplication::Instance()->getPlatform()));
}

void ZRCURLRequest::addAppVersion() {
    addText("app_version", QVApplication::Instance()->getAppVersion());
}

// Addresses and signatures

std::string ZRCURLRequest::createParamString() const {
    return queryOf(parameters_);
}

std::string ZRCURLRequest::createPathParamString() const {
    return getPath() + createParamString();
}

std::string ZRCURLRequest::createUrl() const {
    const std::string domain = lacksKey_ ? "" : getDomain();
    QX_DEBUG_LOG("ZRCURLRequest - create url : %s",
                 (domain + getPath() + queryOf(withSecretsMasked(parameters_))).c_str());
    return domain + createPathParamString();
}

QXURLRequest* ZRCURLRequest::createUrlRequest() const {
    return QXURLRequest::Create()->init(QXURL::Create()->init(createUrl()));
}

QXValueRequest* ZRCURLRequest::createValueRequest(const std::string& method) const {
    return QXValueRequest::Create()->init(method, createUrl());
}

QXURLRequest* ZRCURLRequest::createPostRequest() const {
    QXURLRequest* request = createUrlRequest();
    request->setHTTPMethod("POST");
    return request;
}

QXURLRequest* ZRCURLRequest::sign(QXURLRequest* request) const {
    setHTTPHeaderHamcSecurity(request);
    return request;
}

void ZRCURLRequest::setHTTPHeaderHamcSecurity(QXURLRequest* request) const {
    if (!request) return;
    if (signingKey().empty()) return request->setURL(QXURL::Create()->init(getPath()));
    for (const auto& [name, value] : signatureHeaders(createPathParamString())) {
        request->setHTTPHeader(name, QXValue::Create()->init(value));
    }
}

void ZRCURLRequest::setHTTPHeaderHamcSecurity(QXValueRequest* request) const {
    if (!request) return;
    if (signingKey().empty()) {
        request->init(request->getHTTPMethod(), getPath());
        return;
    }
    std::vector<std::string> lines;
    for (const auto& [name, value] : signatureHeaders(createPathParamString())) {
        lines.push_back(QXStringUtils::format("%s:%s", name.c_str(), value.c_str()));
    }
    request->setHeaders(lines);
}

std::string ZRCURLRequest::pathSegment(const Value& value) {
    const std::string segment = escaped(value);
    // As they stand, these two would name a directory.
    return segment == "." || segment == ".." ? QXStringUtils::replace(segment, ".", "%2E") : segment;
}

std::string ZRCURLRequest::urlBase() {
    return handshakeText(&ZRCInitServiceData::getBaseUrl);
}

std::string ZRCURLRequest::urlSoket() {
    return handshakeText(&ZRCInitServiceData::getSocketUrl);
}

std::string ZRCURLRequest::urlImage() {
    return handshakeText(&ZRCInitServiceData::getImageUrl);
}

std::string ZRCURLRequest::urlRootPath() {
    if (isAmong(ZRCGlobal::serviceCode(), fixedRootPathCodes)) return Settings::text("service.fixed_root_path");
    return handshakeText(&ZRCInitServiceData::getRootPath);
}

std::string ZRCURLRequest::urlZentribService() {
    return Settings::text("service.base_url");
}

// Sending

HttpRequest* ZRCURLRequest::asyncSend(QXURLRequest* request, HttpRequest::Callback callback, const std::string& tag,
                                      void* userData) {
    if (!request) return nullptr;
    const QXURL* url = request->getURL();
    QXValueRequest* plain = QXValueRequest::Create()->init(request->getHTTPMethod(), url ? url->absoluteString() : "");
    plain->setHeaders(request->allHTTPHeader());
    return asyncSend(plain, std::move(callback), tag, userData);
}

HttpRequest* ZRCURLRequest::asyncSend(QXValueRequest* request, HttpRequest::Callback callback, const std::string& tag,
                                      void* userData) {
    if (!request) return nullptr;
    const auto transfer = makeRef<HttpRequest>();
    transfer->setUrl(request->getURL());
    transfer->setHeaders(request->getHeaders());
    transfer->setRequestType(HttpRequest::typeOfMethod(request->getHTTPMethod()));
    transfer->setUserData(userData);
    transfer->setTag(tag);
    transfer->setResponseCallback(std::move(callback));
    HttpClient::getInstance()->send(transfer);

    releaseRequest(tag);
    return requestsByTag()[tag] = transfer;
}

void ZRCURLRequest::releaseRequest(const std::string& tag) {
    if (const auto entry = requestsByTag().extract(tag)) entry.mapped()->setResponseCallback(nullptr);
}

Value ZRCURLRequest::jsonValue(const HttpResponse* response) {
    return response ? QXJson::valueFromString(response->getResponseData()) : Value();
}

}  // namespace service
