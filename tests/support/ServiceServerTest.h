#pragma once

#include <string>

#include "platform/engine/jni/JavaMethod.h"
#include "platform/engine/storage/Settings.h"
#include "tests/support/ServiceTest.h"
#include "tools/drive/LoopbackServer.h"

namespace support {

/// The service with a real server as its base URL, and a signing key that the two share.
class ServiceServerTest : public ServiceTest {
protected:
    static constexpr char signingKey[] = "abcdefghijklmnopqrstuvwxyzabcd";

    ServiceServerTest() {
        settings = R"({"service":{"base_url":")" + server.url() + R"(","signing_key":")" + signingKey + R"("}})";
    }

    /// By the JVM's own HMAC.
    static std::string referenceSignature(const std::string& text) {
        namespace jni = engine::jni;
        return jni::Method::findStatic("com/qorvex/testing/ReferenceCrypto", "hmacSha256", "([B[B)Ljava/lang/String;")
            .call<std::string>(jni::toJavaBytes(signingKey), jni::toJavaBytes(text));
    }

    /// Whether its signature covers the path and the query as they arrived.
    static bool isSigned(const drive::LoopbackServer::Request& request) {
        return request.header("hmac_signature") == referenceSignature(request.target) &&
               request.header("hmac_version") == referenceSignature("1");
    }

    drive::LoopbackServer server;
};

}  // namespace support
