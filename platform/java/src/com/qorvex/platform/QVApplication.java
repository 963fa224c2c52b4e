package com.qorvex.platform;

import com.qorvex.host.Host;
import java.io.File;
import java.util.List;

/** Sharing, and the app's place in the system. */
public final class QVApplication {
    private QVApplication() {}

    /** All that a desktop keeps about the app is its data directory. */
    public static void openAppSetting() {
        Host.open(Host.dataDirectory().getAbsolutePath());
    }

    public static void setIdleTimerDisabled(boolean disabled) {
        Host.record("setIdleTimerDisabled", disabled);
        Host.setKeepsScreenAwake(disabled);
    }

    /** Opens the picture in the user's viewer, from which it can be saved or sent. */
    public static void shareImageFile(String path) {
        Host.record("shareImageFile", path);
        File picture = Host.resource(path);
        if (picture != null && picture.isFile()) {
            Host.open(picture.getAbsolutePath());
        } else {
            Host.warn("QVApplication", "There is no picture to share at " + path);
        }
    }

    public static void shareText(String text) {
        Host.record("shareText", text);
        List<String> buttons = List.of(SystemText.CLOSE.text(), SystemText.SEND_BY_MAIL.text());
        Host.showDialog(SystemText.SHARE.text(), text, buttons, (button, inputs) -> {
            if (button == 1) Links.composeMail("", "", "", text);
        });
    }
}
