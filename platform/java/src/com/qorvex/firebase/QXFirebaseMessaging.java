package com.qorvex.firebase;

import com.qorvex.Peer;
import com.qorvex.firebase.backend.LocalBackend;
import com.qorvex.host.Host;

/** No push service reaches a desktop, so the token is that of the settings, and no message ever arrives. */
public final class QXFirebaseMessaging extends Peer {
    private static volatile String token = "";

    private QXFirebaseMessaging() {}

    public static Object createNativeStatic(long handle, String key) {
        return obtain(QXFirebaseMessaging.class, handle, key);
    }

    public static Object createNative(long handle, String key) {
        return createNativeStatic(handle, key);
    }

    public static void prepareMessaging(String key) {
        long bridge = find(QXFirebaseMessaging.class, key).handle();
        LocalBackend.WORKER.execute(() -> {
            token = Host.setting("firebase.push_token");
            if (!token.isEmpty()) nativeRegisterForRemoteNotifications(bridge, token);
        });
    }

    public static String token() {
        return token;
    }

    private static native void nativeRegisterForRemoteNotifications(long bridge, String token);
}
