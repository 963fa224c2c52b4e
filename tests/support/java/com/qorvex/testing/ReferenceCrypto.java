package com.qorvex.testing;

import static java.nio.charset.StandardCharsets.US_ASCII;

import java.security.GeneralSecurityException;
import java.security.MessageDigest;
import java.util.Base64;
import java.util.HexFormat;
import javax.crypto.Mac;
import javax.crypto.SecretKey;
import javax.crypto.SecretKeyFactory;
import javax.crypto.spec.PBEKeySpec;

/** The JVM's own digests and codecs, to check ours against. Every method takes two inputs. */
public final class ReferenceCrypto {
    private record RawKey(String getAlgorithm, String getFormat, byte[] getEncoded) implements SecretKey {}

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
        char[] characters = new String(password, US_ASCII).toCharArray();
        PBEKeySpec request = new PBEKeySpec(characters, salt, 3, 70 * Byte.SIZE);
        byte[] key = SecretKeyFactory.getInstance("PBKDF2WithHmacSHA256").generateSecret(request).getEncoded();
        return Base64.getUrlEncoder().encodeToString(key);
    }
}
