/*
 * Fixed strings pin down the digests, the Base64 alphabets and the PBKDF2 text form in plain
 * tests. The QXSecurityTest fixture then draws pseudo-random bytes and compares the native results
 * with what reference() gets from a Java helper for the same input. The ciphers are checked by
 * round trip instead, because sealing one text twice gives two results.
 */
#include <random>

#include "platform/engine/jni/JavaMethod.h"
#include "qorvex/foundation/security/Base64.h"
#include "qorvex/foundation/security/MD5.h"
#include "qorvex/foundation/security/Pbkdf2.h"
#include "qorvex/foundation/security/QXSecurity.h"
#include "qorvex/foundation/security/digest/SHA256.h"
#include "tests/support/EngineTest.h"

namespace qorvex {
namespace {

TEST(DigestTest, GivesThePublishedVectors) {
    EXPECT_EQ(QXSecurity::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(QXSecurity::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(QXSecurity::hmacSHA256("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");

    // hexdigest() on an untouched object gives the digest of empty input and does not close it:
    // "a" and "bc" can still be added and give the digest of "abc".
    digest::SHA256 hash;
    EXPECT_EQ(hash.hexdigest(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    for (const char* piece : {"a", "bc"}) hash.add(piece);
    hash.finish();
    EXPECT_EQ(hash.hexdigest(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    MD5 pieces;
    pieces.update("a", 1);
    pieces.update("bc", 2);
    // MD5 differs from SHA256 here: its hexdigest() stays empty until finalize() has run.
    EXPECT_EQ(pieces.hexdigest(), "");
    EXPECT_EQ(pieces.finalize().hexdigest(), QXSecurity::md5("abc"));
}

TEST(Base64Test, EncodesInThreeAlphabets) {
    EXPECT_EQ(mime::encode_base64(""), "");
    EXPECT_EQ(mime::encode_base64("foobar"), "Zm9vYmFy\n");
    // A line holds 76 characters, which is 57 / 3 * 4, so 57 bytes fill one exactly and must not
    // gain a second line break. Empty input gets no break at all.
    EXPECT_EQ(mime::encode_base64(std::string(57, '\0')), std::string(76, 'A') + "\n");
    // FB FF splits into the six-bit values 62, 63 and 60, so it reaches the two characters in
    // which the alphabets differ. The crypt form also drops the padding.
    EXPECT_EQ(mime::encode_base64("\xFB\xFF", "\r\n"), "+/8=\r\n");
    EXPECT_EQ(mime::encode_base64url("\xFB\xFF"), "-_8=");
    EXPECT_EQ(mime::encode_base64crypt("\xFB\xFF"), "./8");
}

TEST(Base64Test, SkipsStrayCharactersButRefusesBadPadding) {
    // "kept" marks a refusal and is also the content before the call, so a refused text must leave
    // the output untouched. Padding may be missing altogether ("Zg"), but if present it must
    // complete the group: "Zg=" has too little, "Zg===" and "Zm9v=" too much. A lone "Z" carries
    // six bits, less than a byte.
    const std::pair<const char*, std::string> cases[] = {
        {"Zm 9v\n\xFF", "foo"}, {"Zg", "f"},   {"Zg=x=", "f"},    {"", ""},
        {"Zg=", "kept"},        {"Z", "kept"}, {"Zm9v=", "kept"}, {"Zg===", "kept"},
    };
    for (const auto& [text, expected] : cases) {
        std::string bytes = "kept";
        EXPECT_EQ(mime::decode_base64(text, bytes), expected != "kept") << text;
        EXPECT_EQ(bytes, expected) << text;
    }
}

TEST(Pbkdf2Test, VerifiesOnlyTheRightPasswordInAWellFormedHash) {
    EXPECT_EQ(pbkdf2_sha256::encrypt("password", 1, "salt"),
              "$pbkdf2-sha256$1$c2FsdA$Eg.2z/z4syxD5yJSVsT4N6hlSMkszDVICAWYfLcL4Xs");

    const std::string hash = pbkdf2_sha256::encrypt("password", 3);
    // Without a given salt two calls differ, so verify() has to take salt and rounds from the hash
    // text itself.
    EXPECT_NE(pbkdf2_sha256::encrypt("password", 3), hash);
    EXPECT_TRUE(pbkdf2_sha256::verify("password", hash));
    EXPECT_FALSE(pbkdf2_sha256::verify("passwore", hash));
    // Tries every proper prefix, the empty one included. Comparing just the characters that are
    // present would accept a shortened hash.
    for (size_t length = 0; length < hash.size(); ++length)
        EXPECT_FALSE(pbkdf2_sha256::verify("password", hash.substr(0, length)));
    // The round count does not fit in 64 bits and has to end in false, not in an exception.
    EXPECT_FALSE(pbkdf2_sha256::verify("password", "$pbkdf2-sha256$99999999999999999999999$a$b"));
}

class QXSecurityTest : public support::EngineTest {
protected:
    /// What the JVM's own classes make of the two inputs.
    static std::string reference(const char* method, const std::string& first, const std::string& second = "") {
        // Both inputs travel as byte arrays, since random bytes need not be valid text and may
        // contain zeros.
        return jni::Method::findStatic("com/qorvex/testing/ReferenceCrypto", method, "([B[B)Ljava/lang/String;")
            .call<std::string>(jni::toJavaBytes(first), jni::toJavaBytes(second));
    }

    std::string randomBytes(size_t length) {
        std::string bytes(length, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random_());
        return bytes;
    }

private:
    // The fixed seed gives the same bytes in every run, so a failing length can be repeated.
    // Adding or reordering draws changes all later input.
    std::mt19937 random_{1};
};

TEST_F(QXSecurityTest, AgreesWithTheJvmAtEveryLengthAroundTheBlockSize) {
    // The JVM's key factory then hands a translated key back as it is, which its contract allows; only a key that it
    // generates is derived.
    jni::Method::findStatic("com/qorvex/testing/DerivationProbe", "install", "()V").call();
    // The key shrinks from 199 bytes to 1 while the data grows, so both cross the 64-byte block of
    // MD5 and SHA-256. HMAC hashes a key longer than a block first, which happens here up to
    // length 135.
    for (size_t length = 1; length < 200; ++length) {
        SCOPED_TRACE(length);
        const std::string bytes = randomBytes(length);
        const std::string key = randomBytes(200 - length);
        ASSERT_EQ(QXSecurity::md5(bytes), reference("md5", bytes));
        ASSERT_EQ(QXSecurity::hmacSHA256(key, bytes), reference("hmacSha256", key, bytes));
        ASSERT_EQ(mime::encode_base64(bytes), reference("base64", bytes, "\n") + "\n");

        std::string decoded;
        ASSERT_TRUE(mime::decode_base64url(mime::encode_base64url(bytes), decoded));
        ASSERT_EQ(decoded, bytes);

        // Base64 turns the random key into ASCII, which means the same whether it is read as bytes
        // or as characters.
        const std::string password = mime::encode_base64url(key);
        std::string derived;
        pbkdf2_sha256::pbkdf2_sha256(password, bytes, 3, 70, derived);
        ASSERT_EQ(mime::encode_base64url(derived), reference("pbkdf2", password, bytes));
    }
}

TEST_F(QXSecurityTest, BothCipherPairsUndoThemselvesUnderTheRightKeyOnly) {
    const std::string text = "사다리 타기 😀" + std::string(100, 'x');
    for (const auto& [encrypt, decrypt] :
         {std::pair(&QXSecurity::encryptAES256, &QXSecurity::decryptAES256),
          std::pair(&QXSecurity::base64EncryptAES256, &QXSecurity::base64DecryptAES256)}) {
        const std::string sealed = encrypt("열쇠", text);
        EXPECT_THAT(sealed, testing::MatchesRegex("[A-Za-z0-9+/=]+"));
        EXPECT_NE(encrypt("열쇠", text), sealed);
        EXPECT_EQ(decrypt("열쇠", sealed), text);
        EXPECT_EQ(decrypt("", sealed), "");
        // Two cuts at the end, a cut that shifts the start by four characters, and a character
        // outside the alphabet. Failure is reported as an empty string, without partial text. The
        // text is long enough that 80 characters are a real cut.
        for (const std::string& damaged :
             {sealed.substr(0, 8), sealed.substr(0, 80), sealed.substr(4), std::string("?")}) {
            EXPECT_EQ(decrypt("열쇠", damaged), "");
        }
    }
    EXPECT_EQ(QXSecurity::base64EncryptAES256("열쇠", ""), "");
    EXPECT_EQ(QXSecurity::base64DecryptAES256("열쇠", ""), "");
    EXPECT_EQ(QXSecurity::base64Encrypt(text), "(null)");
    EXPECT_EQ(QXSecurity::base64Decrypt(text), "(null)");
}

}  // namespace
}  // namespace qorvex
