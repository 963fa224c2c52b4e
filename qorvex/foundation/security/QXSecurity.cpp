#include "qorvex/foundation/security/QXSecurity.h"

#include "qorvex/foundation/security/MD5.h"
#include "qorvex/foundation/security/digest/HMAC.h"
#include "qorvex/foundation/security/digest/SHA256.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {

namespace {

constexpr char javaClass[] = "com/qorvex/Security";
constexpr char placeholderText[] = "(null)";

}  // namespace

std::string QXSecurity::md5(const std::string& text) {
    return MD5(text).hexdigest();
}

std::string QXSecurity::hmacSHA256(const std::string& key, const std::string& message) {
    digest::HMAC<digest::SHA256> hmac(key);
    hmac.add(message);
    return hmac.hexdigest();
}

std::string QXSecurity::encryptAES256(const std::string& key, const std::string& text) {
    return QXJni::stringStaticCall(javaClass, "encryptAES256", key, text);
}

std::string QXSecurity::decryptAES256(const std::string& key, const std::string& text) {
    return QXJni::stringStaticCall(javaClass, "decryptAES256", key, text);
}

std::string QXSecurity::base64EncryptAES256(const std::string& key, const std::string& text) {
    return text.empty() ? text : QXJni::stringStaticCall(javaClass, "base64EncryptAES256", key, text);
}

std::string QXSecurity::base64DecryptAES256(const std::string& key, const std::string& text) {
    return text.empty() ? text : QXJni::stringStaticCall(javaClass, "base64DecryptAES256", key, text);
}

std::string QXSecurity::base64Encrypt(const std::string& /*text*/) {
    return placeholderText;
}

std::string QXSecurity::base64Decrypt(const std::string& /*text*/) {
    return placeholderText;
}

}  // namespace qorvex
