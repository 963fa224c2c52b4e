package com.qorvex.testing;

import com.qorvex.firebase.backend.LocalAccounts;
import java.security.GeneralSecurityException;
import java.security.Provider;
import java.security.Security;
import java.security.spec.InvalidKeySpecException;
import java.security.spec.KeySpec;
import java.util.ArrayList;
import java.util.Base64;
import java.util.Collections;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.Supplier;
import javax.crypto.SecretKey;
import javax.crypto.SecretKeyFactory;
import javax.crypto.SecretKeyFactorySpi;
import javax.crypto.spec.PBEKeySpec;
import javax.crypto.spec.SecretKeySpec;

/**
 * Stands first among the JVM's providers of PBKDF2, to steer what the local backend derives. It derives as the JVM's
 * own provider does, but translates a key by handing it back unchanged, which the contract of a factory allows.
 */
public final class DerivationProbe {
    private static final String ALGORITHM = "PBKDF2WithHmacSHA256";
    /** Iterations times blocks of key. A request for more work gets zeros, so that no test can run for hours. */
    private static final long MOST_WORK = 1_000_000;
    private static final int BLOCK_BYTES = 32;

    /** For a thread that waits for another. */
    private static final long PATIENCE_MILLISECONDS = 20_000;

    /** For a hook that any derivation may run. */
    private static final int ANY_COUNT = 0;

    private static final List<String> requests = Collections.synchronizedList(new ArrayList<>());
    /**
     * Runs at the start of the next derivation with its count, on its thread. What it returns, unless null, is the
     * derived key.
     */
    private record Hook(int iterations, Supplier<SecretKey> run) {}

    private static final AtomicReference<Hook> beforeNext = new AtomicReference<>();

    private static volatile CountDownLatch held = new CountDownLatch(1);
    private static volatile CountDownLatch released = new CountDownLatch(1);

    /** As a key is after {@code destroy}. */
    private record DestroyedKey(String getAlgorithm, String getFormat) implements SecretKey {
        @Override
        public byte[] getEncoded() {
            throw new IllegalStateException("destroyed");
        }
    }

    private DerivationProbe() {}

    public static final class Spi extends SecretKeyFactorySpi {
        @Override
        protected SecretKey engineGenerateSecret(KeySpec asked) throws InvalidKeySpecException {
            if (!(asked instanceof PBEKeySpec request)) throw new InvalidKeySpecException("not a password");
            int keyBytes = request.getKeyLength() / Byte.SIZE;
            requests.add(request.getIterationCount() + "/" + request.getSalt().length + "/" + keyBytes);
            Hook hook = beforeNext.get();
            boolean isHooked = hook != null
                    && (hook.iterations() == ANY_COUNT || hook.iterations() == request.getIterationCount())
                    && beforeNext.compareAndSet(hook, null);
            SecretKey answer = isHooked ? hook.run().get() : null;
            if (answer != null) return answer;
            long work = request.getIterationCount() * (long) ((keyBytes + BLOCK_BYTES - 1) / BLOCK_BYTES);
            if (work > MOST_WORK) return new SecretKeySpec(new byte[keyBytes], ALGORITHM);
            try {
                return SecretKeyFactory.getInstance(ALGORITHM, "SunJCE").generateSecret(request);
            } catch (GeneralSecurityException missing) {
                throw new IllegalStateException(missing);
            }
        }

        @Override
        protected KeySpec engineGetKeySpec(SecretKey key, Class<?> form) throws InvalidKeySpecException {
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

    /**
     * The key that the JVM's own provider derives, in unpadded URL-safe Base64. It is not among the requests: a test
     * takes it as the reference for a stored key.
     */
    public static String deriveAsTheJvm(String number, byte[] salt, int iterations, int keyBytes)
            throws GeneralSecurityException {
        PBEKeySpec request = new PBEKeySpec(number.toCharArray(), salt, iterations, keyBytes * Byte.SIZE);
        byte[] key = SecretKeyFactory.getInstance(ALGORITHM, "SunJCE").generateSecret(request).getEncoded();
        return Base64.getUrlEncoder().withoutPadding().encodeToString(key);
    }

    /** "ITERATIONS/SALT BYTES/KEY BYTES" of each derivation since the last call, in order, between blanks. */
    public static String takeRequests() {
        synchronized (requests) {
            String taken = String.join(" ", requests);
            requests.clear();
            return taken;
        }
    }

    /**
     * The next derivation fails: with an Error for "error", and else with a RuntimeException when its key is read. The
     * factory would try the next provider at any exception that the derivation itself throws.
     */
    public static void failNext(String kind) {
        beforeNext.set(new Hook(ANY_COUNT, () -> {
            if (kind.equals("error")) throw new OutOfMemoryError("made by the probe");
            return new DestroyedKey(ALGORITHM, "RAW");
        }));
    }

    /** The next derivation waits, for {@link #release}, once {@link #isHolding} says so. */
    public static void holdNext() {
        holdNextOf(ANY_COUNT);
    }

    /** Like {@link #holdNext}, for the next derivation with that count. */
    public static void holdNextOf(int iterations) {
        CountDownLatch isHeld = new CountDownLatch(1);
        CountDownLatch isReleased = new CountDownLatch(1);
        held = isHeld;
        released = isReleased;
        beforeNext.set(new Hook(iterations, () -> {
            isHeld.countDown();
            patiently(milliseconds -> isReleased.await(milliseconds, TimeUnit.MILLISECONDS));
            // Also when the patience ran out, so that isHolding then says no.
            isReleased.countDown();
            return null;
        }));
    }

    public static boolean isHolding() {
        return held.getCount() == 0 && released.getCount() > 0;
    }

    public static void release() {
        released.countDown();
    }

    /** Signs the number in on two threads, as two processes would: the second while the first derives its first key. */
    public static void signInTwiceAtOnce(String number) throws InterruptedException {
        Thread second = new Thread(() -> LocalAccounts.signInPhone(number, "", () -> true));
        beforeNext.set(new Hook(ANY_COUNT, () -> {
            second.start();
            patiently(second::join);
            return null;
        }));
        Thread first = new Thread(() -> LocalAccounts.signInPhone(number, "", () -> true));
        first.start();
        first.join(2 * PATIENCE_MILLISECONDS);
    }

    private interface Wait {
        void run(long milliseconds) throws InterruptedException;
    }

    /** Never for ever, as where one thread waits for the other's transaction. */
    private static void patiently(Wait wait) {
        try {
            wait.run(PATIENCE_MILLISECONDS);
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
    }
}
