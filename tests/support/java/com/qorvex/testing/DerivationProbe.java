package com.qorvex.testing;

import java.security.GeneralSecurityException;
import java.security.Provider;
import java.security.Security;
import java.security.spec.InvalidKeySpecException;
import java.security.spec.KeySpec;
import javax.crypto.SecretKey;
import javax.crypto.SecretKeyFactory;
import javax.crypto.SecretKeyFactorySpi;
import javax.crypto.spec.PBEKeySpec;

/**
 * Stands first among the JVM's providers of PBKDF2, to steer what the local backend derives. It derives as the JVM's
 * own provider does, but translates a key by handing it back unchanged, which the contract of a factory allows.
 */
public final class DerivationProbe {
    private static final String ALGORITHM = "PBKDF2WithHmacSHA256";

    private DerivationProbe() {}

    public static final class Spi extends SecretKeyFactorySpi {
        @Override
        protected SecretKey engineGenerateSecret(KeySpec spec) throws InvalidKeySpecException {
            if (!(spec instanceof PBEKeySpec request)) throw new InvalidKeySpecException("not a password");
            try {
                return SecretKeyFactory.getInstance(ALGORITHM, "SunJCE").generateSecret(request);
            } catch (GeneralSecurityException missing) {
                throw new IllegalStateException(missing);
            }
        }

        @Override
        protected KeySpec engineGetKeySpec(SecretKey key, Class<?> spec) throws InvalidKeySpecException {
            throw new InvalidKeySpecException("not kept");
        }

        @Override
        protected SecretKey engineTranslateKey(SecretKey key) {
            return key;
        }
    }

    public static void install() {
        Provider provider = new Provider("DerivationProbe", "1", "steers derivations") {};
        provider.put("SecretKeyFactory." + ALGORITHM, Spi.class.getName());
        Security.insertProviderAt(provider, 1);
    }
}
