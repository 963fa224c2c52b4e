package com.qorvex;

import com.qorvex.host.Host;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import org.json.JSONException;
import org.json.JSONObject;

/** Motion sensors. A desktop has none, so a type is absent until a source connects and feeds it, from any thread. */
public final class QXSensor {
    private record Subscription(long handle, int type) {}

    private static final Set<Integer> connectedTypes = ConcurrentHashMap.newKeySet();
    private static final Set<Subscription> subscriptions = ConcurrentHashMap.newKeySet();

    private QXSensor() {}

    // For the native side

    /** Null for a type that is absent. */
    public static Object createSensor(long handle, String json) throws JSONException {
        int type = new JSONObject(json).getInt("type");
        if (!connectedTypes.contains(type)) {
            Host.warn("QXSensor", "This device has no sensor of type " + type);
            return null;
        }
        Subscription subscription = new Subscription(handle, type);
        subscriptions.add(subscription);
        return subscription;
    }

    public static void unregisterSensor(Object subscription) {
        if (subscription != null) subscriptions.remove(subscription);
    }

    // For a source

    public static void connectSource(int type) {
        connectedTypes.add(type);
    }

    public static void feedReading(int type, float x, float y, float z) {
        for (Subscription subscription : subscriptions) {
            if (subscription.type() == type) nativeSensorChanged(subscription.handle(), x, y, z);
        }
    }

    private static native void nativeSensorChanged(long sensor, float value0, float value1, float value2);
}
