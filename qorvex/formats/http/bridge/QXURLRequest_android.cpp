/*
 * Turns a request into a Java one and runs it, either blocking or on a transfer's thread. Both
 * ways first make a fresh Java client, then build the Java request: address with query, method
 * code, entity, and headers last. The client stays in a member so that a repeated run or the
 * destructor can shut it down.
 */
#include "qorvex/formats/http/bridge/QXURLRequest_android.h"

#include "qorvex/formats/http/QXURL.h"
#include "qorvex/formats/http/bridge/HttpClientThread.h"
#include "qorvex/formats/http/bridge/QXNetwork.h"
#include "qorvex/formats/http/bridge/QXURLResponse_android.h"
#include "qorvex/foundation/values/LeafText.h"
#include "qorvex/foundation/values/QXData.h"
#include "qorvex/foundation/values/QXValue.h"

namespace qorvex {
namespace {

/// The Java half's codes, which are not those of the engine's client.
enum class MethodType : jint { Get = 0, Post = 1, Delete = 2, Put = 3 };

// The comparison is exact and case-sensitive; the empty method and unlisted ones become Get.
MethodType typeOfMethod(const std::string& method) {
    if (method == "POST") return MethodType::Post;
    if (method == "DELETE") return MethodType::Delete;
    if (method == "PUT") return MethodType::Put;
    return MethodType::Get;
}

const QXNetwork::Methods& java() {
    return QXNetwork::methods();
}

}  // namespace

QXURLRequest_android::~QXURLRequest_android() {
    // The reference is empty until the first run, so a request that was not sent has nothing to
    // shut down.
    if (client_) java().shutdown.call(client_);
}

QXURLResponse* QXURLRequest_android::syncExec() {
    createHttpClient();
    auto* response = autoreleased(
        QXURLResponse_android::create(java().syncExec.call<jni::LocalRef<>>(client_, createHttpRequest())));
    response->setRequest(this);
    response->readWholeBody();
    return response;
}

void QXURLRequest_android::asyncExec(QXURLConnectionDelegate* delegate) {
    createHttpClient();
    HttpClientThread::start(client_, createHttpRequest(), this, delegate);
}

void QXURLRequest_android::createHttpClient() {
    // A second run replaces the client, so the earlier one is shut down before its reference is
    // overwritten.
    if (client_) java().shutdown.call(client_);
    client_ = java().createHttpClient.call<jni::LocalRef<>>(getTimeoutInterval());
}

jni::LocalRef<> QXURLRequest_android::createHttpRequest() const {
    const std::string method = getHTTPMethod();
    // These methods carry the body in the address; the others turn the parameters into an entity,
    // or set none without parameters.
    const bool sendsQuery = method.empty() || method == "GET" || method == "DELETE";

    std::string address = getURL() ? getURL()->absoluteString() : "";
    if (const QXData* query = sendsQuery ? getHTTPBody() : nullptr) {
        // An address that already has a query is extended: "/a" with "x=1" gives "/a?x=1", and
        // "/a?b=2" gives "/a?b=2&x=1".
        address += address.find('?') == std::string::npos ? '?' : '&';
        address += query->view();
    }

    auto javaRequest = java().createHttpRequest.call<jni::LocalRef<>>(address, static_cast<jint>(typeOfMethod(method)));
    if (!sendsQuery && !parameters().empty()) {
        if (isMultipartFormData()) {
            buildMultipart(javaRequest);
        } else {
            buildKeyValuePost(javaRequest);
        }
    }
    setHeaders(javaRequest);
    return javaRequest;
}

// Parameters with a leaf text become string parts, other QXData objects become file parts, and the
// rest are left out.
void QXURLRequest_android::buildMultipart(jobject javaRequest) const {
    const jni::LocalRef<> parts = java().newArrayList.construct();
    for (const auto& [name, object] : parameters()) {
        if (const auto text = leafText(object)) {
            java().addStringPart.call(parts, name, *text);
        } else if (const auto* data = kindCast<QXData>(object.get())) {
            java().addFilePart.call(parts, name, jni::toJavaBytes(data->view()));
        }
    }
    java().setMultipartEntity.call(javaRequest, parts);
}

void QXURLRequest_android::buildKeyValuePost(jobject javaRequest) const {
    const jni::LocalRef<> pairs = java().newArrayList.construct();
    for (const auto& [name, object] : parameters()) {
        // Pairs hold text only, so a parameter without a leaf text is skipped.
        if (const auto text = leafText(object)) java().addNameValuePair.call(pairs, name, *text);
    }
    java().setUrlEncodedEntity.call(javaRequest, pairs);
}

void QXURLRequest_android::setHeaders(jobject javaRequest) const {
    for (const auto& [name, value] : allHTTPHeaderFields())
        java().setHeader.callOn(javaRequest, name, value->asString());
}

}  // namespace qorvex
