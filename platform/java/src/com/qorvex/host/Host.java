package com.qorvex.host;

import java.io.File;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;

/**
 * The one way from the Java half to the desktop. Any thread may call it, nothing here blocks, and every answer comes on
 * the rendering thread.
 */
public final class Host {
    /** A line of text that a dialog asks for; a secret one shows each character as a dot. */
    public record Input(String placeholder, String text, boolean isSecret) {
        public Input(String placeholder, String text) {
            this(placeholder, text, false);
        }
    }

    @FunctionalInterface
    public interface DialogListener {
        /** {@code button} is an index into the dialog's buttons, and {@code inputs} has the final text of each input. */
        void onAnswer(int button, String[] inputs);
    }

    private static final boolean KEEPS_JOURNAL = Boolean.getBoolean("ladder.journal");
    private static final List<String> journal = new ArrayList<>();

    private Host() {}

    /** Buttons go from left to right, and Escape counts as the first. The listener may be null. */
    public static void showDialog(String title, String message, List<String> buttons, DialogListener listener) {
        showDialog(title, message, buttons, List.of(), listener);
    }

    public static void showDialog(
            String title, String message, List<String> buttons, List<Input> inputs, DialogListener listener) {
        boolean[] secrets = new boolean[inputs.size()];
        for (int index = 0; index < secrets.length; index++) secrets[index] = inputs.get(index).isSecret();
        nativeShowDialog(title, message, buttons.toArray(String[]::new),
                inputs.stream().map(Input::placeholder).toArray(String[]::new),
                inputs.stream().map(Input::text).toArray(String[]::new), secrets, true, listener);
    }

    /** Escape does nothing to this one. */
    public static void showUncancelableDialog(
            String title, String message, List<String> buttons, DialogListener listener) {
        nativeShowDialog(title, message, buttons.toArray(String[]::new), new String[0], new String[0], new boolean[0], false,
                listener);
    }

    /** Hands a URL (web or mailto:) or an absolute file path to the desktop's opener. Journal: "open TARGET". */
    public static void open(String target) {
        if (target == null || target.isEmpty()) return;
        record("open", target);
        nativeOpen(target);
    }

    /** Extensions are lower case and have no dot. The listener gets null when the user cancelled. */
    public static void chooseFile(String title, List<String> extensions, Consumer<File> listener) {
        Consumer<String> onChosen = path -> listener.accept(path.isEmpty() ? null : new File(path));
        nativeChooseFile(title, extensions.toArray(String[]::new), onChosen);
    }

    /** The app's writable directory. Ask each time: tests change it. */
    public static File dataDirectory() {
        return new File(nativeDataDirectory());
    }

    /** A resource of the bundle, or null when there is none. An absolute path comes back as it is. */
    public static File resource(String name) {
        String path = nativeResourcePath(name);
        return path.isEmpty() ? null : new File(path);
    }

    /** Saves so that, whatever happens, the file holds either its old bytes or all the new ones. */
    public static boolean replaceFile(File file, byte[] bytes) {
        return nativeReplaceFile(file.getAbsolutePath(), bytes);
    }

    /** Renames a damaged file, so that no save overwrites it. */
    public static boolean setAside(File file) {
        return nativeSetAside(file.getAbsolutePath());
    }

    /** The setting at a dotted path, as text; "" when there is none. */
    public static native String setting(String path);

    /** The engine's clock: seconds since 1970, UTC, which a test may have set. */
    public static native double now();

    /** The engine's two-letter language code. */
    public static native String language();

    /** Runs the work in a later frame, in the order of the calls. */
    public static native void runOnRenderingThread(Runnable work);

    /** Runs the work on the rendering thread once the engine's clock has moved this far, time in the background included. */
    public static native void runAfter(double seconds, Runnable work);

    public static native void setKeepsScreenAwake(boolean keepsAwake);

    /** Minimises the window. */
    public static native void moveToBackground();

    /** Ends the app cleanly. */
    public static native void exit();

    /** Writes a warning to the system log. */
    public static native void warn(String tag, String text);

    /** Notes a call that shows nowhere else, for tests to read: the name and the details, joined by blanks. */
    public static void record(String name, Object... details) {
        if (!KEEPS_JOURNAL) return;
        StringBuilder entry = new StringBuilder(name);
        for (Object detail : details) entry.append(' ').append(detail);
        synchronized (journal) {
            journal.add(entry.toString());
        }
    }

    public static String[] journal() {
        synchronized (journal) {
            return journal.toArray(String[]::new);
        }
    }

    public static void clearJournal() {
        synchronized (journal) {
            journal.clear();
        }
    }

    static native void setTextInputType(int type);

    private static native void nativeShowDialog(String title, String message, String[] buttons, String[] placeholders,
            String[] texts, boolean[] secrets, boolean isCancelable, DialogListener listener);

    private static native void nativeOpen(String target);

    private static native void nativeChooseFile(String title, String[] extensions, Consumer<String> onChosen);

    private static native String nativeDataDirectory();

    private static native String nativeResourcePath(String name);

    private static native boolean nativeReplaceFile(String path, byte[] bytes);

    private static native boolean nativeSetAside(String path);
}
