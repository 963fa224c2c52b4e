package com.qorvex.firebase.firestore;

import com.qorvex.host.Host;
import java.security.SecureRandom;
import java.util.Base64;
import java.util.HexFormat;

/**
 * The player's account on the community server that the settings name: a name and a password that the server checks.
 * It is kept by {@link AccountKeeper}, never logged or shown; the server keeps only its SCRAM verifier ({@link Scram}).
 * What is tried and how the server's answers read is {@link SignInPolicy}'s.
 *
 * <p>Everything here talks to the server or to the Secret Service, so it belongs on the backend's worker.
 */
public final class CommunityAccounts {
    /**
     * In the data folder: {"server": URI, "user": NAME}, and either "password": PASSWORD, or "keeper": "secret-service"
     * when the Secret Service holds it.
     */
    public static final String ACCOUNT_FILE = "community-server-account.json";
    private static final int PASSWORD_BYTES = 24;
    private static final int NAME_BYTES = 8;
    /** What the server's sign-up raises past its accounts a minute, from one address or in all. */
    private static final String TOO_MANY_SIGN_UPS = "53400";
    private static final SecureRandom random = new SecureRandom();

    /** What a name and password that the server does not take throws. */
    public static class Rejected extends IllegalStateException {
        Rejected(String reason) {
            super(reason);
        }
    }

    /** What a sign-up throws while the server takes none, or the settings offer none. */
    public static final class NoSignUps extends Rejected {
        NoSignUps(String reason) {
            super(reason);
        }
    }

    /** What a sign-up throws that the server refused for now, as it has made as many accounts as it makes a minute. */
    public static final class SignUpsPaused extends IllegalStateException {
        SignUpsPaused(String reason) {
            super(reason);
        }
    }

    /** The account in memory once read, while {@link #heldKey} is {@code heldFor}. */
    private static ServerDocumentStore.Account held;
    private static String heldFor;

    private CommunityAccounts() {}

    /** Whether the settings name a server, even in part: a sign-in then never ends in an account of this computer's. */
    public static boolean hasServer() {
        return ServerSettings.isNamed();
    }

    /** The account that this device holds for the server of the settings, or null. */
    public static synchronized ServerDocumentStore.Account held() {
        String key = heldKey();
        if (!key.equals(heldFor)) {
            held = read();
            heldFor = heldKey();
        }
        return held;
    }

    /**
     * Makes an account with a random name and password through the server's sign-up, and keeps it; its name. Throws
     * {@link NoSignUps} while the server takes no sign-ups.
     */
    public static String signUpAnonymously() {
        String name = "player-" + HexFormat.of().formatHex(randomBytes(NAME_BYTES));
        String password = Base64.getUrlEncoder().withoutPadding().encodeToString(randomBytes(PASSWORD_BYTES));
        signUp(name, password);
        keep(name, password);
        return name;
    }

    /**
     * Signs in as that name with that password, which the server checks, and keeps the account. A name that the server
     * does not know makes a new account where it takes sign-ups. Throws {@link Rejected} otherwise, and {@link
     * NoSignUps} when a new account would have been tried but the server makes none.
     */
    public static void signIn(String name, String password) {
        if (!SignInPolicy.isWorthTrying(name, password)) throw new Rejected(SignInPolicy.NOT_TAKEN);
        try {
            ServerDocumentStore.check(account(name, password));
        } catch (ServerDocumentStore.Failure failed) {
            if (!SignInPolicy.isNotLetIn(failed)) throw failed;
            try {
                signUp(name, password);
            } catch (NoSignUps none) {
                throw new NoSignUps(SignInPolicy.NOT_TAKEN);
            } catch (ServerDocumentStore.Refused refused) {
                throw new Rejected(SignInPolicy.NOT_TAKEN);
            } catch (ServerDocumentStore.Failure failure) {
                if (SignInPolicy.isRefusedName(failure)) throw new Rejected(SignInPolicy.NOT_TAKEN);
                throw failure;
            }
        }
        keep(name, password);
    }

    /** Checks with the server that the account held still lets its holder in. */
    public static void check(ServerDocumentStore.Account account) {
        try {
            ServerDocumentStore.check(account);
        } catch (ServerDocumentStore.Failure failed) {
            if (!SignInPolicy.isNotLetIn(failed)) throw failed;
            throw new Rejected(SignInPolicy.NO_LONGER_TAKEN);
        }
    }

    private static void signUp(String name, String password) {
        String user = Host.setting("community.server.sign_up.user");
        if (user.isEmpty()) throw new NoSignUps("the settings offer no sign-up");
        ServerDocumentStore.Account signUp = account(user, Host.setting("community.server.sign_up.password"));
        try {
            ServerDocumentStore.call(signUp, "SELECT community.sign_up(?, ?)", name, scramVerifier(password));
        } catch (ServerDocumentStore.Refused refused) {
            // The one refusal of the sign-up: the administrator turned it off after the settings were given out.
            throw new NoSignUps(refused.getMessage());
        } catch (ServerDocumentStore.Failure failure) {
            if (TOO_MANY_SIGN_UPS.equals(failure.state())) throw new SignUpsPaused(failure.getMessage());
            throw failure;
        }
    }

    private static ServerDocumentStore.Account account(String name, String password) {
        return new ServerDocumentStore.Account(uri(), authority(), name, password);
    }

    private static String uri() {
        return Host.setting("community.server.uri");
    }

    private static String authority() {
        return Host.setting("community.server.authority");
    }

    private static String scramVerifier(String password) {
        return Scram.verifier(password);
    }

    private static byte[] randomBytes(int count) {
        byte[] bytes = new byte[count];
        random.nextBytes(bytes);
        return bytes;
    }

    /** Keeps the account, and makes it the one held. */
    private static synchronized void keep(String name, String password) {
        new AccountKeeper(uri()).keep(name, password);
        held = account(name, password);
        heldFor = heldKey();
    }

    /** What the account held depends on: the settings, and the files, which another copy of the game may change. */
    private static String heldKey() {
        return String.join("\n", uri(), authority(), new AccountKeeper(uri()).stateOfFiles());
    }

    private static ServerDocumentStore.Account read() {
        AccountKeeper.Kept kept = new AccountKeeper(uri()).read();
        return kept == null ? null : account(kept.name(), kept.password());
    }
}
