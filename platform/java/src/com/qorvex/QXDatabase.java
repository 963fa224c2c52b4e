package com.qorvex;

import com.qorvex.host.Host;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.util.List;

/** The files in the app's folder of databases. A name that would lead out of that folder throws. */
public final class QXDatabase {
    /** What SQLite keeps beside a database. Left behind, they would be played into the next file of that name. */
    private static final List<String> COMPANION_SUFFIXES = List.of("-journal", "-wal", "-shm");

    private QXDatabase() {}

    /** A database that is there already holds the user's data, and stays. */
    static void copyFromBundle(String name) throws IOException {
        File target = fileNamed(name);
        if (target.exists()) return;
        File source = Host.resource(name);
        if (source == null || !Host.replaceFile(target, Files.readAllBytes(source.toPath()))) {
            Host.warn("QXDatabase", "Could not copy " + name + " from the bundle");
        }
    }

    public static void removePrepareDatabaseFile(String name) throws IOException {
        Files.deleteIfExists(fileNamed(name).toPath());
        for (String suffix : COMPANION_SUFFIXES) Files.deleteIfExists(fileNamed(name + suffix).toPath());
    }

    private static File fileNamed(String name) {
        if (name.contains("/") || name.matches("\\.{0,2}")) {
            throw new IllegalArgumentException("Not the name of a database: " + name);
        }
        return new File(nativeDatabasesDirectory(), name);
    }

    /** Makes the folder if it is missing. */
    private static native String nativeDatabasesDirectory();
}
