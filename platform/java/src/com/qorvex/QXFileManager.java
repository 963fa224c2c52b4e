package com.qorvex;

import com.qorvex.host.Host;
import java.io.File;
import java.util.Arrays;
import java.util.Map;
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
        File folder = new File(path);
        return (withIntermediateDirectories ? folder.mkdirs() : folder.mkdir()) || folder.isDirectory();
    }

    private static String folder(String name) {
        File folder = new File(Host.dataDirectory(), name);
        folder.mkdirs();
        return folder.getAbsolutePath();
    }
}
