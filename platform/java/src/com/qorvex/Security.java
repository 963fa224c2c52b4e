package com.qorvex;

import static java.nio.charset.StandardCharsets.UTF_8;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.security.AlgorithmParameters;
import java.security.GeneralSecurityException;
import java.security.MessageDigest;
import java.util.Arrays;
import java.util.Base64;
import java.util.HexFormat;
import java.util.function.Function;
import javax.crypto.Cipher;
import javax.crypto.SecretKey;

/**
 * AES-256 in GCM mode, under the SHA-256 of a key text. A message is the mode's encoded parameters, which hold a
 * random IV, then the cipher text and its tag, so a wrong key or a damaged message is noticed. Every failure gives "".
 */
public final class Security {
    private static final String TRANSFORMATION = "AES/GCM/NoPadding";
    /** The DER form of a 12-byte IV and the tag's length. */
    private static final int PARAMETER_BYTES = 19;
    private static final int TAG_BYTES = 16;

    private record AesKey(byte[] bytes) implements SecretKey {
        @Override
        public String getAlgorithm() {
            return "AES";
        }

        @Override
        public String getFormat() {
            return "RAW";
        }

        /** A copy, because the cipher wipes what it is given. */
        @Override
        public byte[] getEncoded() {
            return bytes.clone();
        }
    }

    private Security() {}

    public static String encryptAES256(String key, String text) {
        return encrypt(key, text, HexFormat.of()::formatHex);
    }

    public static String decryptAES256(String key, String text) {
        return decrypt(key, text, HexFormat.of()::parseHex);
    }

    public static String base64EncryptAES256(String key, String text) {
        return encrypt(key, text, Base64.getEncoder()::encodeToString);
    }

    public static String base64DecryptAES256(String key, String text) {
        return decrypt(key, text, Base64.getDecoder()::decode);
    }

    private static String encrypt(String key, String text, Function<byte[], String> encoder) {
        try {
            Cipher cipher = Cipher.getInstance(TRANSFORMATION);
            cipher.init(Cipher.ENCRYPT_MODE, deriveKey(key));
            byte[] parameters = cipher.getParameters().getEncoded();
            byte[] sealed = cipher.doFinal(text.getBytes(UTF_8));
            ByteBuffer message = ByteBuffer.allocate(parameters.length + sealed.length);
            return encoder.apply(message.put(parameters).put(sealed).array());
        } catch (GeneralSecurityException | IOException failure) {
            return "";
        }
    }

    private static String decrypt(String key, String text, Function<String, byte[]> decoder) {
        try {
            byte[] message = decoder.apply(text);
            if (message.length < PARAMETER_BYTES + TAG_BYTES) return "";
            AlgorithmParameters parameters = AlgorithmParameters.getInstance("GCM");
            parameters.init(Arrays.copyOf(message, PARAMETER_BYTES));
            Cipher cipher = Cipher.getInstance(TRANSFORMATION);
            cipher.init(Cipher.DECRYPT_MODE, deriveKey(key), parameters);
            return new String(cipher.doFinal(message, PARAMETER_BYTES, message.length - PARAMETER_BYTES), UTF_8);
        } catch (GeneralSecurityException | IOException | IllegalArgumentException failure) {
            return "";
        }
    }

    private static SecretKey deriveKey(String text) throws GeneralSecurityException {
        return new AesKey(MessageDigest.getInstance("SHA-256").digest(text.getBytes(UTF_8)));
    }
}
