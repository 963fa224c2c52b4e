package com.qorvex;

import com.qorvex.host.Host;
import java.io.IOException;
import java.lang.ProcessBuilder.Redirect;

/** What only Android offers. A desktop has no system bar, no telephone and nothing behind the app's window. */
public final class QXAndroid {
    private QXAndroid() {}

    /** Uses the desktop's speech dispatcher, where one is installed. */
    public static void speak(String text) {
        Host.record("speak", text);
        try {
            new ProcessBuilder("spd-say", "--language", Host.language(), "--", text)
                    .redirectErrorStream(true)
                    .redirectOutput(Redirect.DISCARD)
                    .start();
        } catch (IOException e) {
            Host.warn("QXAndroid", "Cannot speak: " + e.getMessage());
        }
    }

    public static void showSystemBar() {
        Host.record("showSystemBar");
    }

    public static void hideSystemBar() {
        Host.record("hideSystemBar");
    }

    public static String phoneNumber() {
        return "";
    }

    public static void openNewVersion(String url) {
        QorvexBridge.openURL(url);
    }

    public static void setBackground(String name) {
        Host.record("setBackground", name);
    }
}
