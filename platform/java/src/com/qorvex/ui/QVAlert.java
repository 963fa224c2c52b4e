package com.qorvex.ui;

import com.qorvex.host.Host;
import com.qorvex.platform.SystemText;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.stream.Stream;
import org.json.JSONException;
import org.json.JSONObject;

/**
 * The dialog of one native alert, which learns the title of the pressed button. A dialog given no button is closed by
 * the system's own OK, and answers with an empty title.
 */
public final class QVAlert {

    private final long handle;
    private final AtomicBoolean isOpen = new AtomicBoolean();
    private volatile boolean ignoresBackKey;

    private QVAlert(long handle) {
        this.handle = handle;
    }

    public static Object createAlert(long handle) {
        return new QVAlert(handle);
    }

    public static void ignoreBackKey(Object alert) {
        if (alert instanceof QVAlert dialog) dialog.ignoresBackKey = true;
    }

    /** Returns at once. Any key of the contents may be absent. Journal: "showAlert JSON". */
    public static void showAlert(Object alert, String json) {
        Host.record("showAlert", json);
        if (alert instanceof QVAlert dialog) dialog.show(parse(json));
    }

    private static JSONObject parse(String json) {
        try {
            if (json != null && !json.isEmpty()) return new JSONObject(json);
        } catch (JSONException error) {
            Host.warn("QVAlert", "The contents are no JSON object.");
        }
        return new JSONObject();
    }

    private void show(JSONObject contents) {
        // The first answer frees the native alert, so a second dialog would answer to nobody.
        if (isOpen.getAndSet(true)) return;

        List<String> titles = Stream.of("left_button_title", "right_button_title")
                .map(contents::optString)
                .filter(text -> !text.isEmpty())
                .toList();
        List<String> buttons = titles.isEmpty() ? List.of(SystemText.OK.text()) : titles;
        Host.DialogListener listener = (button, inputs) -> {
            isOpen.set(false);
            nativeClickedButtonAtTitle(handle, titles.isEmpty() ? "" : titles.get(button));
        };
        String title = contents.optString("title");
        String message = contents.optString("message");
        if (ignoresBackKey) {
            Host.showUncancelableDialog(title, message, buttons, listener);
        } else {
            Host.showDialog(title, message, buttons, listener);
        }
    }

    private static native void nativeClickedButtonAtTitle(long handle, String title);
}
