package com.qorvex.notification;

import com.qorvex.Peer;

/** The user's permission for notifications, which a desktop never withholds. */
public final class QXUserNotificationCenter extends Peer {
    private QXUserNotificationCenter() {}

    public static Object createNativeStatic(long handle, String key) {
        return obtain(QXUserNotificationCenter.class, handle, key);
    }

    public static Object createNative(long handle, String key) {
        return createNativeStatic(handle, key);
    }

    public static boolean isRegisteredForUserNotifications() {
        return true;
    }
}
