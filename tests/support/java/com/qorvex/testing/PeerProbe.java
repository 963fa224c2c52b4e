package com.qorvex.testing;

import com.qorvex.Peer;
import com.qorvex.host.Host;

/** A peer of either type, which writes what it receives to the journal. */
public final class PeerProbe extends Peer {
    private PeerProbe() {
        Host.record("constructed");
    }

    public PeerProbe(long handle) {
        Host.record("constructed", handle);
    }

    public static Object createNativeStatic(long handle, String key) {
        Host.record("createNativeStatic", handle, key);
        return obtain(PeerProbe.class, handle, key);
    }

    public static Object createNative(long handle, String key) {
        Host.record("createNative", handle, key);
        return obtain(PeerProbe.class, handle, key);
    }

    public static void releaseNative(String key) { Host.record("releaseNative", key); }

    public static void greet(String key) { Host.record("greet", find(PeerProbe.class, key).handle()); }
    public static void greet(String key, String text) { Host.record("greet", key, text); }
    public static boolean isKnown(String key) { return find(PeerProbe.class, key) != null; }

    public void poke() { Host.record("poke"); }
    public void poke(String text) { Host.record("poke", text); }
}
