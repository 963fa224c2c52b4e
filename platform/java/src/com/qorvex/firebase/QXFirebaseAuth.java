package com.qorvex.firebase;

import com.qorvex.Peer;
import com.qorvex.firebase.backend.LocalAccounts;
import com.qorvex.firebase.backend.LocalBackend;
import com.qorvex.firebase.firestore.CommunityAccounts;
import com.qorvex.firebase.firestore.ServerDocumentStore;
import com.qorvex.host.Host;
import com.qorvex.platform.SystemText;
import java.security.SecureRandom;
import java.util.List;
import java.util.Locale;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.BooleanSupplier;

/**
 * The sign-in flows. Without a community server in the settings, each ends in a local account: one for each provider,
 * and one for each phone number. With one, each ends in the account on that server that this device holds, whose uid
 * is its name; a device that holds none makes one with a random name through the server's sign-up on an anonymous
 * sign-in, and otherwise asks for a name and a password, which the server checks. Requests come on the rendering
 * thread, and are answered from the backend's worker.
 */
public final class QXFirebaseAuth extends Peer {
    // The codes of nativeOnSignInFail.
    private static final int CANCELLED = 1;
    private static final int WRONG_CODE = 2;
    private static final int BACKEND_FAILED = 3;

    private static final int CONTINUE_BUTTON = 1;

    /** The number stays in memory: the backend holds only what recognises it. */
    private record Verification(String phoneNumber, String code) {}

    /** Stores an account, and makes it the current user unless {@code isWanted} then says no; whether it did. */
    private interface AccountStore {
        boolean signIn(BooleanSupplier isWanted);
    }

    /**
     * What a sign-out leaves of a code awaited, without its number: the next code entered is answered as a cancelled
     * sign-in, as it is when the sign-out comes after the code.
     */
    private static final Verification CANCELLED_VERIFICATION = new Verification(null, null);

    /** Null while no code is awaited. */
    private Verification verification;
    /** So that a sign-in that was asked for before a sign-out does not sign the user back in. */
    private final AtomicInteger signOuts = new AtomicInteger();

    private QXFirebaseAuth() {}

    public static Object createNativeStatic(long handle, String key) {
        return obtain(QXFirebaseAuth.class, handle, key);
    }

    public static Object createNative(long handle, String key) {
        return createNativeStatic(handle, key);
    }

    public static void prepareAuth(String key) {
        Host.record("prepareAuth");
    }

    public static void signInGoogle(String key, String clientId) {
        Host.record("signInGoogle", clientId);
        peer(key).offerAccount("google.com");
    }

    public static void signInFacebook(String key, String token) {
        Host.record("signInFacebook");
        peer(key).offerAccount("facebook.com");
    }

    public static void signInApple(String key) {
        Host.record("signInApple");
        peer(key).offerAccount("apple.com");
    }

    public static void signInAnonymously(String key) {
        Host.record("signInAnonymously");
        peer(key).offerAccount("anonymous");
    }

    /** A desktop receives no text messages, so a dialog shows the code. */
    public static void verifyPhoneNumber(String key, String phoneNumber) {
        Host.record("verifyPhoneNumber");
        QXFirebaseAuth auth = peer(key);
        String code = String.format(Locale.ROOT, "%06d", new SecureRandom().nextInt(1_000_000));
        auth.verification = new Verification(phoneNumber, code);

        Host.showDialog(SystemText.LOCAL_ACCOUNT.text(), SystemText.VERIFICATION_CODE.text() + "\n" + code,
                List.of(SystemText.OK.text()), null);
        LocalBackend.WORKER.execute(() -> nativeOnSuccess(auth.handle()));
    }

    public static void credentialWithVerificationCode(String key, String code) {
        Host.record("credentialWithVerificationCode");
        QXFirebaseAuth auth = peer(key);
        Verification awaited = auth.verification;
        if (awaited == CANCELLED_VERIFICATION) {
            auth.verification = null;
            auth.fail(CANCELLED);
            return;
        }
        if (awaited == null || !awaited.code().equals(code)) {
            auth.fail(WRONG_CODE);
            return;
        }
        auth.verification = null;
        // On a server the code proves nothing: the account is the one that the server lets in.
        if (CommunityAccounts.hasServer()) {
            auth.signInToServer(false);
            return;
        }
        auth.signIn(auth.signOuts.get(), isWanted -> LocalAccounts.signInPhone(awaited.phoneNumber(),
                SystemText.LOCAL_ACCOUNT.text(), isWanted));
    }

    /**
     * The native SDK layer signs the user out next, and tells its caller whether that could be stored. A sign-in under
     * way that has yet to make its user current is cancelled either way; one that has done so is cancelled there.
     */
    public static void signOut(String key) {
        Host.record("signOut");
        QXFirebaseAuth auth = peer(key);
        if (auth.verification != null) auth.verification = CANCELLED_VERIFICATION;
        auth.signOuts.incrementAndGet();
    }

    private static QXFirebaseAuth peer(String key) {
        return find(QXFirebaseAuth.class, key);
    }

    private void offerAccount(String provider) {
        if (CommunityAccounts.hasServer()) {
            signInToServer(provider.equals("anonymous"));
        } else {
            offerLocalAccount(provider);
        }
    }

    /**
     * Into the server account that this device holds, once the server has let it in; else, for an anonymous sign-in
     * where the server takes sign-ups, into a new one with a random name; else into the one that the player names.
     */
    private void signInToServer(boolean isAnonymous) {
        int signOutsBefore = signOuts.get();
        LocalBackend.WORKER.execute(() -> {
            String name;
            try {
                ServerDocumentStore.Account held = CommunityAccounts.held();
                if (held != null) {
                    CommunityAccounts.check(held);
                    name = held.user();
                } else if (isAnonymous) {
                    name = CommunityAccounts.signUpAnonymously();
                } else {
                    askForServerAccount(signOutsBefore, SystemText.SERVER_ACCOUNT_NOTICE);
                    return;
                }
            } catch (CommunityAccounts.NoSignUps none) {
                askForServerAccount(signOutsBefore, SystemText.SERVER_ACCOUNT_NO_SIGN_UPS);
                return;
            } catch (ServerDocumentStore.Refused | CommunityAccounts.Rejected noWayIn) {
                // The account held is no longer let in.
                askForServerAccount(signOutsBefore, SystemText.SERVER_ACCOUNT_NOTICE);
                return;
            } catch (RuntimeException | Error failure) {
                failOnServer(failure);
                return;
            }
            signInAs(signOutsBefore, name);
        });
    }

    private void askForServerAccount(int signOutsBefore, SystemText notice) {
        List<String> buttons = List.of(SystemText.CANCEL.text(), SystemText.CONTINUE.text());
        List<Host.Input> inputs = List.of(new Host.Input(SystemText.ACCOUNT_NAME.text(), ""),
                new Host.Input(SystemText.PASSWORD.text(), "", true));
        Host.showDialog(SystemText.SERVER_ACCOUNT.text(), notice.text(), buttons, inputs,
                (button, typed) -> {
                    if (button != CONTINUE_BUTTON) {
                        fail(CANCELLED);
                        return;
                    }
                    String name = typed[0].strip();
                    String password = typed[1];
                    LocalBackend.WORKER.execute(() -> {
                        try {
                            CommunityAccounts.signIn(name, password);
                        } catch (CommunityAccounts.NoSignUps none) {
                            // Else the player, told only that the sign-in failed, would try other passwords.
                            Host.showDialog(SystemText.SERVER_ACCOUNT.text(), SystemText.SERVER_ACCOUNT_NOT_MADE.text(),
                                    List.of(SystemText.OK.text()), (answer, ignored) -> {});
                            nativeOnSignInFail(handle(), WRONG_CODE);
                            return;
                        } catch (CommunityAccounts.Rejected rejected) {
                            // A mistyped password would else only close the dialog.
                            Host.showDialog(SystemText.SERVER_ACCOUNT.text(), SystemText.SERVER_ACCOUNT_REJECTED.text(),
                                    List.of(SystemText.OK.text()), (answer, ignored) -> {});
                            nativeOnSignInFail(handle(), WRONG_CODE);
                            return;
                        } catch (RuntimeException | Error failure) {
                            failOnServer(failure);
                            return;
                        }
                        signInAs(signOutsBefore, name);
                    });
                });
    }

    /**
     * Ends a sign-in on the community server that failed, and tells the player why, as far as this device can tell:
     * the server could not answer, as when it is down; the server that answered is not the one that the settings
     * trust; or this device could not read or keep its account, as when the Secret Service is locked. Else the sheet
     * would only stay open, saying nothing.
     */
    private void failOnServer(Throwable failure) {
        Host.warn("QXFirebaseAuth", failure.toString());
        SystemText notice = SystemText.SERVER_ACCOUNT_UNREADABLE;
        if (failure instanceof ServerDocumentStore.Failure || failure instanceof ServerDocumentStore.Unreachable) {
            notice = SystemText.SERVER_ACCOUNT_FAILED;
        }
        if (failure instanceof ServerDocumentStore.Untrusted) notice = SystemText.SERVER_ACCOUNT_UNTRUSTED;
        if (failure instanceof CommunityAccounts.SignUpsPaused) notice = SystemText.SERVER_ACCOUNT_BUSY;
        Host.showDialog(SystemText.SERVER_ACCOUNT.text(), notice.text(), List.of(SystemText.OK.text()),
                (answer, ignored) -> {});
        nativeOnSignInFail(handle(), BACKEND_FAILED);
    }

    private void signInAs(int signOutsBefore, String name) {
        signIn(signOutsBefore, isWanted -> LocalAccounts.signInServer(name, name, isWanted));
    }

    /** A sign-out while the dialog is open cancels the sign-in, as one while the account is stored does. */
    private void offerLocalAccount(String provider) {
        int signOutsBefore = signOuts.get();
        List<String> buttons = List.of(SystemText.CANCEL.text(), SystemText.CONTINUE.text());
        Host.showDialog(SystemText.LOCAL_ACCOUNT.text(), SystemText.LOCAL_ACCOUNT_NOTICE.text(), buttons,
                (button, inputs) -> {
                    if (button == CONTINUE_BUTTON) {
                        signIn(signOutsBefore, isWanted -> LocalAccounts.signIn(provider, "",
                                SystemText.LOCAL_ACCOUNT.text(), isWanted));
                    } else {
                        fail(CANCELLED);
                    }
                });
    }

    /**
     * Stores the account on the worker, and answers from there. Whatever stops it is answered as a failure, for the
     * caller would otherwise wait for ever. A sign-out since the sign-in was asked for, when there had been {@code
     * signOutsBefore}, wins, and the sign-in is then cancelled.
     */
    private void signIn(int signOutsBefore, AccountStore store) {
        LocalBackend.WORKER.execute(() -> {
            boolean isSignedIn;
            try {
                isSignedIn = store.signIn(() -> signOuts.get() == signOutsBefore);
            } catch (RuntimeException | Error failure) {
                Host.warn("QXFirebaseAuth", failure.toString());
                nativeOnSignInFail(handle(), BACKEND_FAILED);
                return;
            }
            if (isSignedIn) {
                nativeOnSignInSuccess(handle());
            } else {
                nativeOnSignInFail(handle(), CANCELLED);
            }
        });
    }

    private void fail(int code) {
        LocalBackend.WORKER.execute(() -> nativeOnSignInFail(handle(), code));
    }

    private static native void nativeOnSignInSuccess(long bridge);

    private static native void nativeOnSignInFail(long bridge, int code);

    private static native void nativeOnSuccess(long bridge);
}
