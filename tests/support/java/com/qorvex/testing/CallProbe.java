package com.qorvex.testing;

import com.qorvex.host.Host;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.Hashtable;
import java.util.List;
import java.util.TreeMap;

/** One overload for each signature of the static-call layer. They write what they receive to the journal. */
public final class CallProbe {
    private static final List<WeakReference<Object>> watched = new ArrayList<>();

    private CallProbe() {}

    public static void take() { Host.record("none"); }
    public static void take(boolean flag) { Host.record("flag", flag); }
    public static void take(String text) { Host.record("text", watch(text)); }
    public static void take(Object object) { Host.record("object", object); }
    public static void take(Object object, String text) { Host.record("object+text", object, text); }
    public static void take(Object object, String a, String b) { Host.record("object+texts", object, a, b); }
    public static void take(String a, String b, String c) { Host.record("texts", a, b, c); }
    public static void take(Hashtable<String, String> map) { Host.record("map", new TreeMap<>(watch(map))); }
    public static void take(Object object, Hashtable<String, String> map) { Host.record("object+map", object, map); }
    public static void take(int a, long b, float c, double d, String e) { Host.record("mixed", a, b, c, d, e); }

    public static String text() { return null; }
    public static String text(Object object) { return watch("<" + object + ">"); }
    public static String text(Object object, String text) { return object + "/" + text; }
    public static String text(String a, String b) { return a + "+" + b; }

    public static int number() { return 23; }
    public static float fraction() { return 0.25f; }

    public static boolean answer() { return true; }
    public static boolean answer(Object object) { return object != null; }
    public static boolean answer(String text) { return text.equals("yes"); }

    public static Object create(long handle) { return watch(Long.toString(handle)); }
    public static Object create(long handle, String text) { return handle + " " + text; }
    public static Object create(long handle, String a, String b) { return handle + " " + a + " " + b; }
    public static Object create(String a, String b) { return a + " " + b; }

    public static int fail() { throw watch(new IllegalStateException("as asked")); }

    /** How many of the objects that crossed the bridge something still refers to. */
    public static synchronized int survivors() {
        System.gc();
        watched.removeIf(reference -> reference.refersTo(null));
        return watched.size();
    }

    private static synchronized <T> T watch(T object) {
        watched.add(new WeakReference<>(object));
        return object;
    }
}
