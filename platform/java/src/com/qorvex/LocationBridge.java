package com.qorvex;

import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import java.util.function.LongConsumer;

/**
 * The device's own location. A desktop has no receiver, so there is none until a source connects and, from any thread,
 * feeds JSON objects with "latitude" and "longitude".
 */
public final class LocationBridge {
    private record Manager(long handle) {}

    private static final Set<Manager> updating = ConcurrentHashMap.newKeySet();
    private static volatile boolean hasSource;

    private LocationBridge() {}

    // For the native side

    public static Object createLocationManager(long handle) {
        return new Manager(handle);
    }

    public static void releaseLocationManager(Object manager) {
        stopUpdatingLocation(manager);
    }

    /** Without a source the manager hears of a failure, and goes on waiting for one. */
    public static void startUpdatingLocation(Object manager) {
        if (!(manager instanceof Manager started)) return;
        updating.add(started);
        if (!hasSource) nativeLocationManagerDidFailWithError(started.handle(), "{}");
    }

    public static void stopUpdatingLocation(Object manager) {
        if (manager != null) updating.remove(manager);
    }

    public static boolean canGetLocation() {
        return hasSource;
    }

    // For a source

    public static void connectSource() {
        hasSource = true;
    }

    /** Managers hear of it in both of the ways that their delegates may listen. */
    public static void feedLocation(String json) {
        tellManagers(handle -> {
            nativeLocationManagerDidUpdateToLocation(handle, json);
            nativeLocationManagerDidUpdateLocations(handle, json);
        });
    }

    public static void feedFailure(String json) {
        tellManagers(handle -> nativeLocationManagerDidFailWithError(handle, json));
    }

    private static void tellManagers(LongConsumer report) {
        for (Manager manager : updating) report.accept(manager.handle());
    }

    private static native void nativeLocationManagerDidUpdateToLocation(long manager, String json);

    private static native void nativeLocationManagerDidUpdateLocations(long manager, String json);

    private static native void nativeLocationManagerDidFailWithError(long manager, String json);
}
