package com.qorvex.notification;

import com.qorvex.host.Host;
import com.qorvex.platform.SystemText;
import com.qorvex.sound.SystemSound;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/** Shows notifications as dialogs when their time comes. Those still waiting when the app ends are lost. */
public final class LocalNotifications {
    private static final int SOUND_MILLISECONDS = 200;

    /** For each identifier, the token of the one notification that is still wanted. */
    private static final Map<String, Object> waiting = new ConcurrentHashMap<>();

    private LocalNotifications() {}

    /** Replaces a waiting notification of the same identifier. One without an identifier cannot be called back. */
    public static void schedule(String identifier, String title, String body, boolean sounds, long delayMilliseconds) {
        Object token = new Object();
        if (!identifier.isEmpty()) waiting.put(identifier, token);
        Host.runAfter(delayMilliseconds / 1000.0, () -> {
            if (!identifier.isEmpty() && !waiting.remove(identifier, token)) return;
            if (sounds) SystemSound.play(0, SOUND_MILLISECONDS);
            Host.showDialog(title, body, List.of(SystemText.OK.text()), null);
        });
    }

    public static void cancel(String identifier) {
        waiting.remove(identifier);
    }
}
