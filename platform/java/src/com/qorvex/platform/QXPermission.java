package com.qorvex.platform;

import com.qorvex.Peer;

/** The user types places in, which needs no receiver, so the location permission starts out granted. */
public final class QXPermission extends Peer {
    private static volatile boolean locationEnabled = true;

    private QXPermission() {}

    public static Object createNativeStatic(long handle, String key) {
        return obtain(QXPermission.class, handle, key);
    }

    public static Object createNative(long handle, String key) {
        return createNativeStatic(handle, key);
    }

    public static boolean isLocationEnabled(String key) {
        return locationEnabled;
    }

    /** Stands for the switch in a phone's settings. */
    public static void setLocationEnabled(boolean enabled) {
        locationEnabled = enabled;
    }
}
