#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// Digests, as lower-case hexadecimal, and AES-256, which the Java half carries out. A key may have any length, no
/// two encryptions of a text are alike, and a decryption that fails gives "".
class QXSecurity : public QXObject {
    QX_CLASS(QXSecurity, QXObject)

public:
    static std::string md5(const std::string& text);
    static std::string hmacSHA256(const std::string& key, const std::string& message);

    /// The cipher text of this pair is hexadecimal.
    static std::string encryptAES256(const std::string& key, const std::string& text);
    static std::string decryptAES256(const std::string& key, const std::string& text);
    /// The cipher text of this pair is one line of Base64. An empty text stays empty.
    static std::string base64EncryptAES256(const std::string& key, const std::string& text);
    static std::string base64DecryptAES256(const std::string& key, const std::string& text);

    /// Placeholders that always give "(null)"; the codecs are in `mime`.
    static std::string base64Encrypt(const std::string& text);
    static std::string base64Decrypt(const std::string& text);
};

}  // namespace qorvex
