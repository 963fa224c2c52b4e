package com.qorvex;

import com.qorvex.host.Host;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.attribute.FileAttribute;
import java.nio.file.attribute.PosixFilePermission;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.Arrays;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.TimeUnit;
import org.json.JSONArray;
import org.json.JSONObject;

/**
 * The system's folders and what is in them. A desktop has no removable storage that belongs to the app, so all three
 * folders lie in the writable directory. They exist once asked for, and their paths do not end in a separator.
 */
public final class QXFileManager {
    private QXFileManager() {}

    public static String cachesDirectory() {
        return folder("caches");
    }

    public static String externalStorageDirectory() {
        return folder("external");
    }

    public static String externalSDCardDirectory() {
        return folder("sdcard");
    }

    /** A JSON array of the names in the folder, sorted; null when it cannot be listed. */
    public static String contentsOfDirectoryAtPath_error(String path) {
        String[] names = new File(path).list();
        return names == null ? null : new JSONArray(Arrays.stream(names).sorted().toList()).toString();
    }

    /** A JSON object; null when nothing is at the path. */
    public static String attributesOfFileSystemForPath_error(String path) {
        File file = new File(path);
        if (!file.exists()) return null;
        Map<String, Long> attributes = Map.of(
                "QXFileModificationDate", TimeUnit.MILLISECONDS.toSeconds(file.lastModified()),
                "QXFileSystemFreeSize", file.getUsableSpace());
        return new JSONObject(attributes).toString();
    }

    /** True when the folder exists afterwards. The attributes are always null. */
    public static boolean createDirectoryAtPath_withIntermediateDirectories_attributes_error(
            String path, boolean withIntermediateDirectories, String attributes) {
        return makeFolder(Path.of(path), withIntermediateDirectories);
    }

    private static String folder(String name) {
        File folder = new File(Host.dataDirectory(), name);
        makeFolder(folder.toPath(), true);
        return folder.getAbsolutePath();
    }

    /** The folder and those on its way that are missing, each its owner's alone; true when it exists afterwards. */
    public static boolean makeFolders(Path folder) {
        return makeFolder(folder, true);
    }

    /**
     * Each folder made is its owner's alone, whatever the umask, as the native half makes the data folder; one that is
     * there already keeps its mode. True when the folder exists afterwards.
     */
    private static boolean makeFolder(Path folder, boolean withIntermediateDirectories) {
        FileAttribute<Set<PosixFilePermission>> ownerOnly =
                PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rwx------"));
        try {
            if (withIntermediateDirectories) {
                Files.createDirectories(folder, ownerOnly);
            } else {
                Files.createDirectory(folder, ownerOnly);
            }
        } catch (IOException | UnsupportedOperationException | SecurityException error) {
            // Made meanwhile by another, or not at all.
        }
        return Files.isDirectory(folder);
    }
}
