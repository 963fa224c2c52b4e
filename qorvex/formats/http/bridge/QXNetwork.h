#pragma once

#include <cstddef>

#include "platform/engine/jni/JavaMethod.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The Java methods that carry out HTTP transfers, looked up once for the process.
class QXNetwork : public QXObject {
    QX_CLASS(QXNetwork, QXObject)

public:
    struct Methods {
        jni::Method getNetworkType;
        jni::Method createHttpClient;
        jni::Method createHttpRequest;
        jni::Method syncExec;
        jni::Method asyncExec;
        jni::Method shutdown;
        jni::Method getStatusCode;
        jni::Method getHeader;
        jni::Method getBodyAsBytes;
        jni::Method getEntityContentStream;
        jni::Method readEntity;
        jni::Method addStringPart;
        jni::Method addFilePart;
        jni::Method setMultipartEntity;
        jni::Method setUrlEncodedEntity;
        jni::Method addNameValuePair;
        /// Of `HttpMessage`.
        jni::Method setHeader;
        jni::Method newArrayList;
    };

    /// For the rendering thread. It tries once: without the Java class, every transfer fails.
    static void initNetwork();
    /// Lets go of the Java classes. The methods stay, for the transfers that are under way.
    static void cleanup();

    /// Any thread may use them once a request exists.
    static const Methods& methods();

    /// 0 without a network.
    static int getNetworkType();
};

// Each gives a zero-terminated copy that the caller passes to `free`, or null for null.
char* to_CString(jstring text);
char* copy(const char* text);
/// The slice is cut to the text.
char* copy(const char* text, size_t offset, size_t length);

}  // namespace qorvex
