package com.qorvex.firebase.backend;

import java.nio.charset.StandardCharsets;
import java.security.GeneralSecurityException;
import java.security.MessageDigest;
import java.security.SecureRandom;
import java.util.Arrays;
import java.util.Base64;
import java.util.HashMap;
import java.util.Map;
import java.util.UUID;
import java.util.function.BooleanSupplier;
import javax.crypto.SecretKeyFactory;
import javax.crypto.spec.PBEKeySpec;

/** The accounts of the local backend, and which of them is signed in. The native SDK layer reads both. */
public final class LocalAccounts {
    private static final String PHONE = "phone";
    private static final String SERVER = "community";

    /**
     * A phone account's subject is "pbkdf2-sha256$ITERATIONS$SALT$KEY": the salt and the key in unpadded URL-safe
     * Base64, the key derived from the number with that salt. The number is therefore not held, and each guess at it
     * costs one derivation for each account.
     */
    private static final String PHONE_SCHEME = "pbkdf2-sha256";
    private static final String DERIVATION = "PBKDF2WithHmacSHA256";
    /**
     * About 0.4 seconds in the app's JVM, which runs only its quick compiler, and every phone sign-in derives one key
     * for each phone account and one for itself. A stored subject keeps its own count, so this may grow.
     */
    private static final int ITERATIONS = 100_000;
    /**
     * The counts that a stored subject may hold: none below the first that was ever written, and none that would hold
     * the worker, which all backend work shares, for more than about a second while the user waits for a sign-in. The
     * most costs about 0.9 seconds in the app's JVM, and leaves room for the count to grow. A subject with another
     * count, or with another length of salt or key, is not derived at all.
     */
    private static final int FEWEST_ITERATIONS = 100_000;
    private static final int MOST_ITERATIONS = 250_000;
    private static final int SALT_BYTES = 16;
    private static final int KEY_BYTES = 32;

    private static final SecureRandom random = new SecureRandom();

    private LocalAccounts() {}

    /**
     * Makes the account of that provider and subject the current user, unless {@code isWanted} says otherwise by then;
     * whether it did. The first sign-in creates the account, and it keeps its uid for good.
     */
    public static boolean signIn(String provider, String subject, String displayName, BooleanSupplier isWanted) {
        boolean[] isSignedIn = {false};
        LocalBackend.transaction(() -> isSignedIn[0] = addAndMakeCurrent(provider, subject, displayName, isWanted));
        return isSignedIn[0];
    }

    /**
     * Like {@link #signIn}, for the account of that name on the community server, whose uid is the name, so that what
     * the game writes under it passes the server's rules.
     */
    public static boolean signInServer(String name, String displayName, BooleanSupplier isWanted) {
        boolean[] isSignedIn = {false};
        LocalBackend.transaction(() -> {
            LocalBackend.run(
                    "INSERT OR IGNORE INTO accounts (uid, provider, subject, display_name) VALUES (?, ?, ?, ?)", name,
                    SERVER, name, displayName);
            if (LocalBackend.run("SELECT 1 FROM accounts WHERE uid = ? AND provider = ?", name, SERVER).isEmpty()) {
                throw new IllegalStateException("a local account has the uid of that community account");
            }
            if (!isWanted.getAsBoolean()) return;
            LocalBackend.run("REPLACE INTO properties VALUES ('current_user', ?)", name);
            isSignedIn[0] = true;
        });
        return isSignedIn[0];
    }

    /**
     * Like {@link #signIn}, for the account of that phone number. It derives a key for each phone account, so it
     * belongs on the worker.
     *
     * <p>Earlier stores kept the number's name-based UUID, which gives the number back at once. Such an account is
     * still found, by that UUID, and is then rewritten in the salted form.
     */
    public static boolean signInPhone(String number, String displayName, BooleanSupplier isWanted) {
        String oldSubject = UUID.nameUUIDFromBytes(number.getBytes(StandardCharsets.UTF_8)).toString();
        // The keys are derived first, so that the transaction keeps other writers waiting, a sign-out on the rendering
        // thread among them, only for the accounts that were made in the meantime.
        Map<String, Boolean> matches = new HashMap<>();
        findPhoneSubject(number, matches);
        String newSubject = newPhoneSubject(number);
        boolean[] isRewritten = {false};
        boolean[] isSignedIn = {false};
        withSecureDelete(() -> LocalBackend.transaction(() -> {
            // Looked for again within the transaction, so that a sign-in of the same number on another connection, or
            // in another process, finds the account that this one makes.
            isRewritten[0] = rewrite(oldSubject, newSubject);
            String found = isRewritten[0] ? newSubject : findPhoneSubject(number, matches);
            isSignedIn[0] = addAndMakeCurrent(PHONE, found != null ? found : newSubject, displayName, isWanted);
        }));
        // Secure deletion wipes only the cell itself. Copies that earlier changes to its page left in free space, and
        // the page as it was before, stay in the file until it is rewritten.
        if (isRewritten[0]) LocalBackend.wipeIfOwed();
        return isSignedIn[0];
    }

    /**
     * Asked last, within the transaction: a sign-out that comes later waits for the transaction's end, and so undoes
     * what it did.
     */
    private static boolean addAndMakeCurrent(String provider, String subject, String displayName,
            BooleanSupplier isWanted) {
        String newUid = UUID.randomUUID().toString().replace("-", "");
        LocalBackend.run("INSERT OR IGNORE INTO accounts (uid, provider, subject, display_name) VALUES (?, ?, ?, ?)",
                newUid, provider, subject, displayName);
        if (!isWanted.getAsBoolean()) return false;
        LocalBackend.run(
                "REPLACE INTO properties SELECT 'current_user', uid FROM accounts WHERE provider = ? AND subject = ?",
                provider, subject);
        return true;
    }

    /** Whether there was an account of the earlier form, which now has the new subject. */
    private static boolean rewrite(String oldSubject, String subject) {
        String update = "UPDATE accounts SET subject = ? WHERE provider = ? AND subject = ? RETURNING uid";
        if (LocalBackend.run(update, subject, PHONE, oldSubject).isEmpty()) return false;
        LocalBackend.oweWipe();
        return true;
    }

    /**
     * Null when no phone account is that number's. A subject is derived only when {@code matches} does not yet say
     * whether it is the number's, and is then noted there.
     */
    private static String findPhoneSubject(String number, Map<String, Boolean> matches) {
        for (Object[] row : LocalBackend.run("SELECT subject FROM accounts WHERE provider = ?", PHONE)) {
            String subject = (String) row[0];
            if (matches.computeIfAbsent(subject, stored -> isPhoneSubjectOf(stored, number))) return subject;
        }
        return null;
    }

    private static String newPhoneSubject(String number) {
        byte[] salt = new byte[SALT_BYTES];
        random.nextBytes(salt);
        Base64.Encoder encoder = Base64.getUrlEncoder().withoutPadding();
        return String.join("$", PHONE_SCHEME, Integer.toString(ITERATIONS), encoder.encodeToString(salt),
                encoder.encodeToString(derive(number, salt, ITERATIONS)));
    }

    /** A subject of another form matches no number. */
    private static boolean isPhoneSubjectOf(String subject, String number) {
        String[] parts = subject.split("\\$", -1);
        if (parts.length != 4 || !parts[0].equals(PHONE_SCHEME)) return false;
        try {
            int iterations = Integer.parseInt(parts[1]);
            Base64.Decoder decoder = Base64.getUrlDecoder();
            byte[] salt = decoder.decode(parts[2]);
            byte[] key = decoder.decode(parts[3]);
            if (iterations < FEWEST_ITERATIONS || iterations > MOST_ITERATIONS) return false;
            if (salt.length != SALT_BYTES || key.length != KEY_BYTES) return false;
            return MessageDigest.isEqual(derive(number, salt, iterations), key);
        } catch (IllegalArgumentException malformed) {
            return false;
        }
    }

    /** The JDK's derivation takes the characters as UTF-8. */
    private static byte[] derive(String number, byte[] salt, int iterations) {
        char[] password = number.toCharArray();
        PBEKeySpec request = new PBEKeySpec(password, salt, iterations, KEY_BYTES * Byte.SIZE);
        Arrays.fill(password, '\0');
        try {
            return SecretKeyFactory.getInstance(DERIVATION).generateSecret(request).getEncoded();
        } catch (GeneralSecurityException missing) {
            throw new IllegalStateException("every JVM has " + DERIVATION, missing);
        } finally {
            request.clearPassword();
        }
    }

    /** So that the pages that the work changes, in the log too, keep no copy of what it deletes, such as a subject. */
    private static void withSecureDelete(Runnable work) {
        Object secureDelete = LocalBackend.run("PRAGMA secure_delete").get(0)[0];
        LocalBackend.run("PRAGMA secure_delete = ON");
        try {
            work.run();
        } finally {
            LocalBackend.run("PRAGMA secure_delete = " + secureDelete);
        }
    }
}
