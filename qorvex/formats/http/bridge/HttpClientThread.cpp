#include "qorvex/formats/http/bridge/HttpClientThread.h"

#include "qorvex/formats/http/QXURLRequest.h"
#include "qorvex/formats/http/bridge/QXNetwork.h"
#include "qorvex/formats/http/bridge/QXNotifyOnHttpFinishLoadingRunnable.h"
#include "qorvex/formats/http/bridge/QXNotifyOnHttpLoadingFailedRunnable.h"
#include "qorvex/formats/http/bridge/QXNotifyOnHttpReceiveDataRunnable.h"
#include "qorvex/formats/http/bridge/QXNotifyOnReceiveHttpResponseRunnable.h"
#include "qorvex/formats/http/bridge/QXURLResponse_android.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"

#define HTTP_CLIENT_THREAD(Result, name) \
    extern "C" JNIEXPORT Result JNICALL Java_com_qorvex_network_Network_00024HttpClientThread_##name

namespace qorvex {
namespace {

constexpr int chunkLength = 8192;

jlong handleOf(const void* object) {
    return reinterpret_cast<jlong>(object);
}

QXURLRequest* requestAt(jlong handle) {
    return reinterpret_cast<QXURLRequest*>(handle);
}

QXURLResponse_android* responseAt(jlong handle) {
    return reinterpret_cast<QXURLResponse_android*>(handle);
}

QXURLConnectionDelegate* delegateAt(jlong handle) {
    return reinterpret_cast<QXURLConnectionDelegate*>(handle);
}

/// Takes over the caller's reference.
void queue(QXConnectionRunnable* event) {
    QXEventDispatcher* dispatcher = QXEventDispatcher::InstanceNoCreate();
    if (dispatcher && event->isWanted()) {
        dispatcher->queueRunnableLocked(event);
    } else {
        event->release();
    }
}

/// Ends the request's in-flight reference. The caller owns the result.
QXURLResponse_android* reportResponse(jobject javaResponse, QXURLRequest* request, QXURLConnectionDelegate* delegate) {
    auto* response = QXURLResponse_android::create(javaResponse);
    response->setRequest(adopt(request));
    queue(QXNotifyOnReceiveHttpResponseRunnable::create(response, delegate));
    return response;
}

}  // namespace

void HttpClientThread::start(jobject client, jobject javaRequest, QXURLRequest* request,
                             QXURLConnectionDelegate* delegate) {
    request->retain();
    const jni::Method& asyncExec = QXNetwork::methods().asyncExec;
    asyncExec.call(client, javaRequest, handleOf(request), handleOf(delegate));
    if (asyncExec && !asyncExec.threw()) return;

    const auto response = adopt(reportResponse(nullptr, request, delegate));
    queue(QXNotifyOnHttpLoadingFailedRunnable::create(response, delegate));
}

HTTP_CLIENT_THREAD(jlong, createHttpResponse)(JNIEnv*, jclass) {
    return handleOf(QXURLResponse_android::create(nullptr));
}

HTTP_CLIENT_THREAD(void, releaseResponse)(JNIEnv*, jclass, jlong response) {
    if (response) responseAt(response)->release();
}

HTTP_CLIENT_THREAD(jlong, notifyOnHttpReceiveResponse)
(JNIEnv*, jclass, jobject javaResponse, jlong request, jlong delegate) {
    return handleOf(reportResponse(javaResponse, requestAt(request), delegateAt(delegate)));
}

HTTP_CLIENT_THREAD(jint, notifyOnHttpReceiveData)(JNIEnv*, jclass, jlong responseHandle, jlong delegate) {
    QXURLResponse_android* response = responseAt(responseHandle);
    const int count = response ? response->read(chunkLength) : QXURLResponse_android::noBody;
    if (count > 0) {
        const std::string_view chunk(response->getBody(), response->getBodyLength());
        queue(QXNotifyOnHttpReceiveDataRunnable::create(chunk, response, delegateAt(delegate)));
    }
    return count;
}

HTTP_CLIENT_THREAD(void, notifyOnHttpFinishLoading)(JNIEnv*, jclass, jlong response, jlong delegate) {
    queue(QXNotifyOnHttpFinishLoadingRunnable::create(responseAt(response), delegateAt(delegate)));
}

HTTP_CLIENT_THREAD(void, notifyOnHttpLoadingFailed)(JNIEnv*, jclass, jlong response, jlong delegate) {
    queue(QXNotifyOnHttpLoadingFailedRunnable::create(responseAt(response), delegateAt(delegate)));
}

HTTP_CLIENT_THREAD(jboolean, isRequestCancelled)(JNIEnv*, jclass, jlong request) {
    return request && requestAt(request)->isCancelled();
}

}  // namespace qorvex
