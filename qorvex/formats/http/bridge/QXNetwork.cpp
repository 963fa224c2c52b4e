#include "qorvex/formats/http/bridge/QXNetwork.h"

#include <cstring>
#include <utility>

#include "platform/engine/base/Log.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {
namespace {

constexpr char networkClass[] = "com/qorvex/network/Network";
constexpr char arrayListClass[] = "java/util/ArrayList";

struct Cache {
    bool initialised = false;
    jni::GlobalRef network;
    jni::GlobalRef arrayList;
    QXNetwork::Methods methods;
};

// Never destroyed: transfers outlive static destructors.
Cache& cache() {
    static auto* const instance = new Cache;
    return *instance;
}

QXNetwork::Methods lookUpMethods() {
    const std::string client = "Lorg/apache/http/impl/client/DefaultHttpClient;";
    const std::string request = "Lorg/apache/http/client/methods/HttpUriRequest;";
    const std::string formRequest = "Lorg/apache/http/client/methods/HttpEntityEnclosingRequestBase;";
    const std::string response = "Lorg/apache/http/HttpResponse;";
    const std::string stream = "Ljava/io/InputStream;";
    const std::string list = "Ljava/util/List;";
    const std::string text = "Ljava/lang/String;";
    const auto find = [](const char* name, const std::string& arguments, const std::string& result) {
        return jni::Method::findStatic(networkClass, name, '(' + arguments + ')' + result);
    };
    return {
        .getNetworkType = find("getNetworkType", "", "I"),
        .createHttpClient = find("createHttpClient", "I", client),
        .createHttpRequest = find("createHttpRequest", text + "I", request),
        .syncExec = find("syncExec", client + request, response),
        .asyncExec = find("asyncExec", client + request + "JJ", "V"),
        .shutdown = find("shutdown", client, "V"),
        .getStatusCode = find("getStatusCode", response, "I"),
        .getHeader = find("getHeader", response + text, text),
        .getBodyAsBytes = find("getBodyAsBytes", response, "[B"),
        .getEntityContentStream = find("getEntityContentStream", response, stream),
        .readEntity = find("readEntity", stream + "[B", "I"),
        .addStringPart = find("addStringPart", list + text + text, "V"),
        .addFilePart = find("addFilePart", list + text + "[B", "V"),
        .setMultipartEntity = find("setMultipartEntity", formRequest + list, "V"),
        .setUrlEncodedEntity = find("setUrlEncodedEntity", formRequest + list, "V"),
        .addNameValuePair = find("addNameValuePair", list + text + text, "V"),
        .setHeader = jni::Method::find("org/apache/http/HttpMessage", "setHeader", '(' + text + text + ")V"),
        .newArrayList = jni::Method::find(arrayListClass, "<init>", "()V"),
    };
}

}  // namespace

void QXNetwork::initNetwork() {
    if (std::exchange(cache().initialised, true)) return;

    QXJni::classLoader(networkClass);
    cache().network = jni::findClass(networkClass);
    if (!cache().network) {
        return writeLog(LogLevel::Error, "QXNetwork", QXStringUtils::format("Failed to find class %s", networkClass));
    }

    cache().arrayList = jni::findClass(arrayListClass);
    if (!cache().methods.asyncExec) cache().methods = lookUpMethods();
}

void QXNetwork::cleanup() {
    cache().network.reset();
    cache().arrayList.reset();
    cache().initialised = false;
}

const QXNetwork::Methods& QXNetwork::methods() {
    return cache().methods;
}

int QXNetwork::getNetworkType() {
    initNetwork();
    return methods().getNetworkType.call<int>();
}

char* to_CString(jstring text) {
    return text ? copy(jni::toString(text).c_str()) : nullptr;
}

char* copy(const char* text) {
    return text ? strdup(text) : nullptr;
}

char* copy(const char* text, size_t offset, size_t length) {
    return text ? strndup(text + strnlen(text, offset), length) : nullptr;
}

}  // namespace qorvex
