package com.qorvex.testing;

import static java.nio.charset.StandardCharsets.US_ASCII;

import java.security.GeneralSecurityException;
import java.security.MessageDigest;
import java.util.Base64;
import java.util.HexFormat;
import javax.crypto.Mac;
import javax.crypto.SecretKey;
import javax.crypto.SecretKeyFactory;
import javax.crypto.interfaces.PBEKey;

/** The JVM's own digests and codecs, to check ours against. Every method takes two inputs. */
public final class ReferenceCrypto {
    private record RawKey(String getAlgorithm, String getFormat, byte[] getEncoded) implements SecretKey {}

    /** A factory that translates this derives a key as long as its encoded form. */
    private record PasswordKey(String getAlgorithm, String getFormat, byte[] getEncoded, char[] getPassword,
            byte[] getSalt, int getIterationCount) implements PBEKey {}

    private ReferenceCrypto() {}

    public static String md5(byte[] message, byte[] unused) throws GeneralSecurityException {
        return HexFormat.of().formatHex(MessageDigest.getInstance("MD5").digest(message));
    }

    public static String hmacSha256(byte[] key, byte[] message) throws GeneralSecurityException {
        Mac mac = Mac.getInstance("HmacSHA256");
        mac.init(new RawKey(mac.getAlgorithm(), "RAW", key));
        return HexFormat.of().formatHex(mac.doFinal(message));
    }

    public static String base64(byte[] bytes, byte[] lineBreak) {
        return Base64.getMimeEncoder(76, lineBreak).encodeToString(bytes);
    }

    /** 70 bytes after 3 iterations, in the URL alphabet. */
    public static String pbkdf2(byte[] password, byte[] salt) throws GeneralSecurityException {
        SecretKeyFactory factory = SecretKeyFactory.getInstance("PBKDF2WithHmacSHA256");
        char[] characters = new String(password, US_ASCII).toCharArray();
        PasswordKey request = new PasswordKey(factory.getAlgorithm(), "RAW", new byte[70], characters, salt, 3);
        return Base64.getUrlEncoder().encodeToString(factory.translateKey(request).getEncoded());
    }
}
