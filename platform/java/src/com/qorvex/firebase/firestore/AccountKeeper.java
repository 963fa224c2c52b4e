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
import java.util.ArrayList;
import java.util.EnumSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.FutureTask;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;

/**
 * Where the device keeps its account on the community server: {@link CommunityAccounts#ACCOUNT_FILE} in the data
 * folder, which its owner alone may read, and the password in the desktop's Secret Service where there is one, or else
 * in that file. The password is never logged, shown or handed to a command line.
 */
final class AccountKeeper {
    /** What earlier versions kept, as {"user": NAME, "password": PASSWORD}; read once, then removed. */
    static final String EARLIER_ACCOUNT_FILE = "community-account.json";
    private static final String SECRET_SERVICE = "secret-service";
    private static final String SECRET_TOOL = "/usr/bin/secret-tool";
    private static final long SECRET_TOOL_SECONDS = 10;
    private static final Set<PosixFilePermission> OWNER_ONLY =
            EnumSet.of(PosixFilePermission.OWNER_READ, PosixFilePermission.OWNER_WRITE);

    /** A name and password that were kept, or read back. */
    record Kept(String name, String password) {}

    private final String server;

    /** For the account on the server of that URI. */
    AccountKeeper(String server) {
        this.server = server;
    }

    /** Keeps the account, in the Secret Service where it takes the password. */
    void keep(String name, String password) {
        Json file = new Json();
        file.put("server", server);
        file.put("user", name);
        if (storeSecret(name, password)) {
            file.put("keeper", SECRET_SERVICE);
        } else {
            file.put("password", password);
        }
        writeOwnerOnly(accountFile(), file.toString());
    }

    /** What the account kept depends on, besides the settings: the files, which another copy of the game may change. */
    String stateOfFiles() {
        return String.join("\n", accountFile().getPath(), Long.toString(accountFile().lastModified()),
                Boolean.toString(earlierFile().exists()));
    }

    /** The account kept for this server, or null; an earlier version's file is first taken in. */
    Kept read() {
        File earlier = earlierFile();
        if (earlier.isFile()) migrate(earlier);
        File file = accountFile();
        if (!file.isFile()) return null;
        Json stored = readOwnerOnly(file);
        if (!server.equals(stored.text("server"))) return null;
        String name = stored.text("user");
        boolean isInKeeper = SECRET_SERVICE.equals(textOf(stored, "keeper"));
        String password = isInKeeper ? lookUpSecret(name) : textOf(stored, "password");
        // Taken for no account, the device would make a new one over the file, and lose the one that it holds.
        if (isInKeeper && (password == null || password.isEmpty())) {
            throw new IllegalStateException("the Secret Service does not give the community account's password;"
                    + " it may be locked or not running");
        }
        return password == null || password.isEmpty() ? null : new Kept(name, password);
    }

    /** The earlier file named no server: its account is the one of the server that the settings name now. */
    private void migrate(File earlier) {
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
        return new File(Host.dataDirectory(), CommunityAccounts.ACCOUNT_FILE);
    }

    private static File earlierFile() {
        return new File(Host.dataDirectory(), EARLIER_ACCOUNT_FILE);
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
    private boolean storeSecret(String name, String password) {
        if (!hasSecretService()) return false;
        List<String> command = secretCommand("store", "--label=Ladder community account");
        command.addAll(attributes(name));
        byte[] answer = runSecretTool(command, password);
        return answer != null;
    }

    private String lookUpSecret(String name) {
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

    private List<String> attributes(String name) {
        return List.of("application", "ladder-community", "server", server, "account", name);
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
