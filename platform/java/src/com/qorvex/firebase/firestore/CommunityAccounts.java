package com.qorvex.firebase.firestore;

import com.qorvex.host.Host;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.attribute.PosixFilePermission;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.GeneralSecurityException;
import java.security.MessageDigest;
import java.security.SecureRandom;
import java.util.ArrayList;
import java.util.Base64;
import java.util.EnumSet;
import java.util.HexFormat;
import java.util.List;
import java.util.Set;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.FutureTask;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.regex.Pattern;
import javax.crypto.Mac;
import javax.crypto.SecretKeyFactory;
import javax.crypto.spec.PBEKeySpec;
import javax.crypto.spec.SecretKeySpec;

/**
 * The player's account on the community server that the settings name: a name and a password that the server checks.
 * The password is kept by the desktop's Secret Service where there is one, and otherwise in {@link #ACCOUNT_FILE},
 * which its owner alone may read. It is never logged or shown; the server keeps only its SCRAM verifier.
 *
 * <p>Everything here talks to the server or to the Secret Service, so it belongs on the backend's worker.
 */
public final class CommunityAccounts {
    /**
     * In the data folder: {"server": URI, "user": NAME}, and either "password": PASSWORD, or "keeper": "secret-service"
     * when the Secret Service holds it.
     */
    public static final String ACCOUNT_FILE = "community-server-account.json";
    /** What earlier versions kept, as {"user": NAME, "password": PASSWORD}; read once, then removed. */
    static final String EARLIER_ACCOUNT_FILE = "community-account.json";
    private static final String SECRET_SERVICE = "secret-service";
    private static final String SECRET_TOOL = "/usr/bin/secret-tool";
    private static final long SECRET_TOOL_SECONDS = 10;
    private static final Set<PosixFilePermission> OWNER_ONLY =
            EnumSet.of(PosixFilePermission.OWNER_READ, PosixFilePermission.OWNER_WRITE);
    /** The server's own count for the verifiers that it makes. */
    private static final int SCRAM_ITERATIONS = 4096;
    private static final int SCRAM_SALT_BYTES = 16;
    private static final int PASSWORD_BYTES = 24;
    private static final int NAME_BYTES = 8;
    /**
     * What the server answers an account that it does not let in: a wrong password, or, for a name that it does not
     * know, no line of its pg_hba.conf, whose lines name the players' group alone.
     */
    private static final Set<String> NOT_LET_IN = Set.of("28P01", "28000");
    private static final String DUPLICATE_OBJECT = "42710";
    /** What the server's sign-up raises past its accounts a minute, from one address or in all. */
    private static final String TOO_MANY_SIGN_UPS = "53400";
    private static final String NOT_TAKEN = "the community server took neither that name nor that password";
    /** The names that the server gives accounts; the server's own roles begin with "ladder_". */
    private static final Pattern ACCOUNT_NAME = Pattern.compile("[A-Za-z0-9][A-Za-z0-9_.-]{0,62}");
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

    public static boolean hasServer() {
        return !uri().isEmpty() && !authority().isEmpty();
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
        if (!ACCOUNT_NAME.matcher(name).matches() || name.startsWith("ladder_") || password.isEmpty()) {
            throw new Rejected(NOT_TAKEN);
        }
        try {
            ServerDocumentStore.check(account(name, password));
        } catch (ServerDocumentStore.Failure failed) {
            if (!NOT_LET_IN.contains(failed.state())) throw failed;
            try {
                signUp(name, password);
            } catch (NoSignUps none) {
                throw new NoSignUps(NOT_TAKEN);
            } catch (ServerDocumentStore.Refused refused) {
                throw new Rejected(NOT_TAKEN);
            } catch (ServerDocumentStore.Failure failure) {
                if (DUPLICATE_OBJECT.equals(failure.state())) throw new Rejected(NOT_TAKEN);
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
            if (!NOT_LET_IN.contains(failed.state())) throw failed;
            throw new Rejected("the community server no longer takes this device's account");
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

    /**
     * "SCRAM-SHA-256$ITERATIONS:SALT$STOREDKEY:SERVERKEY", as the server stores it, so that the server never sees the
     * password.
     */
    static String scramVerifier(String password) {
        byte[] salt = randomBytes(SCRAM_SALT_BYTES);
        char[] characters = password.toCharArray();
        PBEKeySpec request = new PBEKeySpec(characters, salt, SCRAM_ITERATIONS, 256);
        try {
            byte[] salted = SecretKeyFactory.getInstance("PBKDF2WithHmacSHA256").generateSecret(request).getEncoded();
            byte[] storedKey = MessageDigest.getInstance("SHA-256").digest(hmac(salted, "Client Key"));
            byte[] serverKey = hmac(salted, "Server Key");
            Base64.Encoder base64 = Base64.getEncoder();
            return "SCRAM-SHA-256$" + SCRAM_ITERATIONS + ":" + base64.encodeToString(salt) + "$"
                    + base64.encodeToString(storedKey) + ":" + base64.encodeToString(serverKey);
        } catch (GeneralSecurityException missing) {
            throw new IllegalStateException("every JVM has PBKDF2 and HMAC with SHA-256", missing);
        } finally {
            request.clearPassword();
        }
    }

    private static byte[] hmac(byte[] key, String text) throws GeneralSecurityException {
        Mac mac = Mac.getInstance("HmacSHA256");
        mac.init(new SecretKeySpec(key, "HmacSHA256"));
        return mac.doFinal(text.getBytes(StandardCharsets.UTF_8));
    }

    private static byte[] randomBytes(int count) {
        byte[] bytes = new byte[count];
        random.nextBytes(bytes);
        return bytes;
    }

    /** Keeps the account, in the Secret Service where it takes the password, and makes it the one held. */
    private static synchronized void keep(String name, String password) {
        Json file = new Json();
        file.put("server", uri());
        file.put("user", name);
        if (storeSecret(name, password)) {
            file.put("keeper", SECRET_SERVICE);
        } else {
            file.put("password", password);
        }
        writeOwnerOnly(accountFile(), file.toString());
        held = account(name, password);
        heldFor = heldKey();
    }

    /** What the account held depends on: the settings, and the files, which another copy of the game may change. */
    private static String heldKey() {
        File earlier = new File(Host.dataDirectory(), EARLIER_ACCOUNT_FILE);
        return String.join("\n", uri(), authority(), accountFile().getPath(),
                Long.toString(accountFile().lastModified()), Boolean.toString(earlier.exists()));
    }

    private static ServerDocumentStore.Account read() {
        File earlier = new File(Host.dataDirectory(), EARLIER_ACCOUNT_FILE);
        if (earlier.isFile()) migrate(earlier);
        File file = accountFile();
        if (!file.isFile()) return null;
        Json stored = readOwnerOnly(file);
        if (!uri().equals(stored.text("server"))) return null;
        String name = stored.text("user");
        boolean isInKeeper = SECRET_SERVICE.equals(textOf(stored, "keeper"));
        String password = isInKeeper ? lookUpSecret(name) : textOf(stored, "password");
        // Taken for no account, the device would make a new one over the file, and lose the one that it holds.
        if (isInKeeper && (password == null || password.isEmpty())) {
            throw new IllegalStateException("the Secret Service does not give the community account's password;"
                    + " it may be locked or not running");
        }
        return password == null || password.isEmpty() ? null : account(name, password);
    }

    /** The earlier file named no server: its account is the one of the server that the settings name now. */
    private static void migrate(File earlier) {
        Json stored = readOwnerOnly(earlier);
        keep(stored.text("user"), stored.text("password"));
        if (!earlier.delete()) throw new IllegalStateException("the earlier account file cannot be removed");
    }

    private static String textOf(Json stored, String name) {
        try {
            return stored.text(name);
        } catch (IllegalArgumentException missing) {
            return "";
        }
    }

    private static File accountFile() {
        return new File(Host.dataDirectory(), ACCOUNT_FILE);
    }

    /** A file that others may read, or that is not this user's, is refused rather than trusted or widened. */
    private static Json readOwnerOnly(File file) {
        try {
            Set<PosixFilePermission> permissions = Files.getPosixFilePermissions(file.toPath());
            if (!OWNER_ONLY.containsAll(permissions)) {
                throw new IllegalStateException("the account file may be read by its owner alone");
            }
            return Json.parse(new String(Files.readAllBytes(file.toPath()), StandardCharsets.UTF_8));
        } catch (IOException unreadable) {
            throw new IllegalStateException("the account file cannot be read", unreadable);
        }
    }

    /** Made owner-only before anything is written into it, then moved over the old one at once. */
    private static void writeOwnerOnly(File file, String text) {
        Path target = file.toPath();
        Path temporary = target.resolveSibling(file.getName() + ".new");
        try {
            Files.deleteIfExists(temporary);
            Files.createFile(temporary, PosixFilePermissions.asFileAttribute(OWNER_ONLY));
            Files.write(temporary, text.getBytes(StandardCharsets.UTF_8));
            Files.move(temporary, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException failure) {
            throw new IllegalStateException("the account file cannot be written", failure);
        }
    }

    /** Whether the Secret Service took the password, which goes to it on standard input, never in an argument. */
    private static boolean storeSecret(String name, String password) {
        if (!hasSecretService()) return false;
        List<String> command = secretCommand("store", "--label=Ladder community account");
        command.addAll(attributes(name));
        byte[] answer = runSecretTool(command, password);
        return answer != null;
    }

    private static String lookUpSecret(String name) {
        if (!hasSecretService()) return null;
        List<String> command = secretCommand("lookup");
        command.addAll(attributes(name));
        byte[] answer = runSecretTool(command, null);
        return answer == null ? null : new String(answer, StandardCharsets.UTF_8).replaceFirst("\n$", "");
    }

    private static boolean hasSecretService() {
        String bus = System.getenv("DBUS_SESSION_BUS_ADDRESS");
        return bus != null && !bus.isEmpty() && new File(SECRET_TOOL).canExecute();
    }

    private static List<String> secretCommand(String... words) {
        List<String> command = new ArrayList<>();
        command.add(SECRET_TOOL);
        command.addAll(List.of(words));
        return command;
    }

    private static List<String> attributes(String name) {
        return List.of("application", "ladder-community", "server", uri(), "account", name);
    }

    /**
     * Its standard output, or null when it failed or took too long; what it says on errors is dropped. The output is
     * read on a thread of its own, since a tool that hangs keeps it open, and the wait is the one for the process.
     */
    private static byte[] runSecretTool(List<String> command, String input) {
        Process process;
        try {
            process = new ProcessBuilder(command).redirectError(ProcessBuilder.Redirect.DISCARD).start();
        } catch (IOException failed) {
            return null;
        }
        FutureTask<byte[]> output = new FutureTask<>(() -> {
            try (InputStream stdout = process.getInputStream()) {
                return stdout.readAllBytes();
            }
        });
        Thread reader = new Thread(output, "secret-tool-output");
        reader.setDaemon(true);
        reader.start();
        try {
            try (OutputStream stdin = process.getOutputStream()) {
                if (input != null) stdin.write(input.getBytes(StandardCharsets.UTF_8));
            }
            if (!process.waitFor(SECRET_TOOL_SECONDS, TimeUnit.SECONDS)) return null;
            // Its output is complete once it has ended, but for what a child that it left may still hold open.
            byte[] answer = output.get(SECRET_TOOL_SECONDS, TimeUnit.SECONDS);
            return process.exitValue() == 0 ? answer : null;
        } catch (IOException | ExecutionException | TimeoutException failed) {
            return null;
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
            return null;
        } finally {
            process.destroyForcibly();
        }
    }
}
